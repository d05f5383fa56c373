#pragma once
// The keys and buttons input can report, and their names as scripts and app code spell them
// ("escape", "space", "return", "up", "a", "f2", "page up", "mouse 0", "joystick button 0").

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
  None,
  Backspace, Tab, Clear, Return, Pause, Escape, Space, Delete,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,
  UpArrow, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
  Comma, Period, Minus, Equals, Slash, Backslash, Semicolon, Quote, BackQuote, LeftBracket, RightBracket,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand, Menu,
  Mouse0, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
  JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
  JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
  JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
  JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,
  Count  // not a key: the number of codes
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The key of a name, ignoring case: the input name ("page up", "left shift", "[1]") or the
// code's own name ("PageUp", "Alpha1"). Nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

// The input name of a key ("page up"); "none" for KeyCode::None.
std::string_view KeyCodeName(KeyCode key);

// The text a key types, or 0 for keys that type nothing.
char KeyCodeChar(KeyCode key);

}  // namespace engine
