/*
 * Translates key codes to names, names to key codes, and key codes to the characters they type.
 * The names sit in a table built on first use, which both name lookups scan from the front; the
 * characters are worked out separately from the code's range or a switch. InputState uses those
 * characters to build the text typed in a frame.
 */
#include "engine/input/KeyCode.h"
#include "engine/util/AsciiText.h"

#include <string>
#include <vector>

namespace engine {

namespace {

// Either name finds the key, but only the first is given back: Keypad5 is found as "[5]" or
// "Keypad5" and reported as "[5]".
struct KeyName {
  KeyCode key;
  std::string name;      // as input reads it
  std::string codeName;  // as the enum spells it
};

std::vector<KeyName> BuildTable() {
  std::vector<KeyName> t;
  auto add = [&t](KeyCode k, std::string name, std::string codeName) {
    t.push_back({k, std::move(name), std::move(codeName)});
  };
  // Steps through codes by number, so each run filled in by a loop below (digits, letters, keypad
  // digits, function keys, mouse and joystick buttons) must stay consecutive in the enum.
  auto at = [](KeyCode first, int offset) { return static_cast<KeyCode>(static_cast<int>(first) + offset); };
  add(KeyCode::None, "none", "None");
  add(KeyCode::Backspace, "backspace", "Backspace");
  add(KeyCode::Tab, "tab", "Tab");
  add(KeyCode::Clear, "clear", "Clear");
  add(KeyCode::Return, "return", "Return");
  add(KeyCode::Pause, "pause", "Pause");
  add(KeyCode::Escape, "escape", "Escape");
  add(KeyCode::Space, "space", "Space");
  add(KeyCode::Delete, "delete", "Delete");
  // Offset 7 gives the top-row key named "7", spelled "Alpha7"; the keypad's digits are kept apart
  // by brackets.
  for (int i = 0; i < 10; ++i) add(at(KeyCode::Alpha0, i), std::to_string(i), "Alpha" + std::to_string(i));
  for (int i = 0; i < 26; ++i) {
    std::string letter(1, static_cast<char>('a' + i));
    add(at(KeyCode::A, i), letter, std::string(1, static_cast<char>('A' + i)));
  }
  for (int i = 0; i < 10; ++i)
    add(at(KeyCode::Keypad0, i), "[" + std::to_string(i) + "]", "Keypad" + std::to_string(i));
  add(KeyCode::KeypadPeriod, "[.]", "KeypadPeriod");
  add(KeyCode::KeypadDivide, "[/]", "KeypadDivide");
  add(KeyCode::KeypadMultiply, "[*]", "KeypadMultiply");
  add(KeyCode::KeypadMinus, "[-]", "KeypadMinus");
  add(KeyCode::KeypadPlus, "[+]", "KeypadPlus");
  // "enter" is the keypad's key; the main one is "return".
  add(KeyCode::KeypadEnter, "enter", "KeypadEnter");
  add(KeyCode::KeypadEquals, "equals", "KeypadEquals");
  add(KeyCode::UpArrow, "up", "UpArrow");
  add(KeyCode::DownArrow, "down", "DownArrow");
  add(KeyCode::RightArrow, "right", "RightArrow");
  add(KeyCode::LeftArrow, "left", "LeftArrow");
  add(KeyCode::Insert, "insert", "Insert");
  add(KeyCode::Home, "home", "Home");
  add(KeyCode::End, "end", "End");
  add(KeyCode::PageUp, "page up", "PageUp");
  add(KeyCode::PageDown, "page down", "PageDown");
  // Offsets start at 0 but the names at 1, so offset 0 is "f1" and offset 14 is "f15".
  for (int i = 0; i < 15; ++i) add(at(KeyCode::F1, i), "f" + std::to_string(i + 1), "F" + std::to_string(i + 1));
  add(KeyCode::Comma, ",", "Comma");
  add(KeyCode::Period, ".", "Period");
  add(KeyCode::Minus, "-", "Minus");
  add(KeyCode::Equals, "=", "Equals");
  add(KeyCode::Slash, "/", "Slash");
  add(KeyCode::Backslash, "\\", "Backslash");
  add(KeyCode::Semicolon, ";", "Semicolon");
  add(KeyCode::Quote, "'", "Quote");
  add(KeyCode::BackQuote, "`", "BackQuote");
  add(KeyCode::LeftBracket, "[", "LeftBracket");
  add(KeyCode::RightBracket, "]", "RightBracket");
  add(KeyCode::LeftShift, "left shift", "LeftShift");
  add(KeyCode::RightShift, "right shift", "RightShift");
  add(KeyCode::LeftControl, "left ctrl", "LeftControl");
  add(KeyCode::RightControl, "right ctrl", "RightControl");
  add(KeyCode::LeftAlt, "left alt", "LeftAlt");
  add(KeyCode::RightAlt, "right alt", "RightAlt");
  add(KeyCode::LeftCommand, "left cmd", "LeftCommand");
  add(KeyCode::RightCommand, "right cmd", "RightCommand");
  add(KeyCode::Menu, "menu", "Menu");
  // Numbered from 0, in line with the button numbers that Input's mouse calls take.
  for (int i = 0; i < 7; ++i) add(at(KeyCode::Mouse0, i), "mouse " + std::to_string(i), "Mouse" + std::to_string(i));
  for (int i = 0; i < 20; ++i)
    add(at(KeyCode::JoystickButton0, i), "joystick button " + std::to_string(i), "JoystickButton" + std::to_string(i));
  return t;
}

// Built on the first call and constant from then on, so the name views that KeyCodeName returns
// stay valid while the program runs.
const std::vector<KeyName>& Table() {
  static const std::vector<KeyName> table = BuildTable();
  return table;
}

}  // namespace

// Goes through all input names before trying any enum spelling, which settles clashes: "equals"
// gives KeypadEquals by its input name, although another key is spelled "Equals" in the enum. That
// other key is reached as "=".
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (const auto& k : Table())
    if (AsciiText::EqualsIgnoreCase(k.name, name)) return k.key;
  for (const auto& k : Table())
    if (AsciiText::EqualsIgnoreCase(k.codeName, name)) return k.key;
  return std::nullopt;
}

// A code without a table entry reads as "none", the same as KeyCode::None, so the name alone
// cannot tell them apart.
std::string_view KeyCodeName(KeyCode key) {
  for (const auto& k : Table())
    if (k.key == key) return k.name;
  return "none";
}

// Letters are lower case whatever modifiers are held, since only the key itself is looked at: D is
// 3 past A, so it gives 'a' + 3 = 'd'. Keypad digits give the same characters as the top row.
char KeyCodeChar(KeyCode key) {
  int k = static_cast<int>(key);
  if (key >= KeyCode::A && key <= KeyCode::Z) return static_cast<char>('a' + (k - static_cast<int>(KeyCode::A)));
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0)));
  if (key >= KeyCode::Keypad0 && key <= KeyCode::Keypad9)
    return static_cast<char>('0' + (k - static_cast<int>(KeyCode::Keypad0)));
  // Backspace and both enter keys yield control characters, so they appear in the typed text in
  // the order they were pressed. Keys not listed, such as Tab, Escape and the arrows, give 0,
  // which InputState takes as no text.
  switch (key) {
    case KeyCode::Space: return ' ';
    case KeyCode::Return:
    case KeyCode::KeypadEnter: return '\n';
    case KeyCode::Backspace: return '\b';
    case KeyCode::Comma: return ',';
    case KeyCode::Period:
    case KeyCode::KeypadPeriod: return '.';
    case KeyCode::Minus:
    case KeyCode::KeypadMinus: return '-';
    case KeyCode::Equals:
    case KeyCode::KeypadEquals: return '=';
    case KeyCode::Slash:
    case KeyCode::KeypadDivide: return '/';
    case KeyCode::KeypadMultiply: return '*';
    case KeyCode::KeypadPlus: return '+';
    case KeyCode::Backslash: return '\\';
    case KeyCode::Semicolon: return ';';
    case KeyCode::Quote: return '\'';
    case KeyCode::BackQuote: return '`';
    case KeyCode::LeftBracket: return '[';
    case KeyCode::RightBracket: return ']';
    default: return 0;
  }
}

}  // namespace engine
