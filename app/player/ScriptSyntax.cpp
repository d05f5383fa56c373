/*
 * Checks one script command's name and arguments before anything runs. Check finds the command in
 * the Forms table, tests the argument count, then applies the rules of that command, handing
 * seconds, Type.member names and sensor readings to helpers. An empty string means the command is
 * valid, and other text is the message to show. ScriptRunner depends on these checks when it
 * indexes and converts arguments, so loosening one here affects its handlers.
 */
#include "player/ScriptSyntax.h"

#include <cmath>
#include <limits>

#include "engine/input/KeyCode.h"
#include "player/ArgumentNumber.h"

namespace kivra {

namespace {

// The usage text is more than help: Check looks for "PATH" in it to decide whether the first
// argument may be empty.
struct CommandForm {
  std::string_view name;
  int minArgs;
  int maxArgs;  // -1: no limit
  std::string_view usage;
};

const std::vector<CommandForm>& Forms() {
  // Built once and kept for the whole program, so the pointers Find returns stay valid.
  static const std::vector<CommandForm> forms = {
      {"wait", 1, 1, "wait SECONDS"},
      {"frames", 1, 1, "frames COUNT"},
      {"until-scene", 1, 2, "until-scene NAME [TIMEOUT]"},
      {"until-log", 1, 2, "until-log TEXT [TIMEOUT]"},
      {"click", 1, 1, "click PATH"},
      {"key", 1, 2, "key NAME [down|up|press]"},
      {"touch", 2, 2, "touch X Y"},
      {"text", 2, 2, "text PATH VALUE"},
      {"sensor", 2, -1, "sensor KIND VALUES..."},
      {"look", 2, 2, "look YAW PITCH"},
      {"expect-scene", 1, 1, "expect-scene NAME"},
      {"expect-text", 2, 2, "expect-text PATH TEXT"},
      {"expect-active", 2, 2, "expect-active PATH true|false"},
      {"expect-log", 1, 1, "expect-log TEXT"},
      {"tree", 0, 1, "tree [PATH]"},
      {"inspect", 1, 1, "inspect PATH"},
      {"get", 2, 2, "get PATH TYPE.FIELD"},
      {"call", 2, 3, "call PATH TYPE.METHOD [ARG]"},
      {"pref", 1, 1, "pref KEY"},
      {"scene", 0, 0, "scene"},
      {"quit", 0, 0, "quit"},
  };
  return forms;
}

const CommandForm* Find(std::string_view name) {
  for (const auto& s : Forms())
    if (s.name == name) return &s;
  return nullptr;
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// A number that a float holds: touch points and sensor readings.
bool IsFloat(const std::string& text) {
  // A value such as 1e39 is a valid double but is refused, since it is beyond the float maximum of
  // about 3.4e38. NaN fails the comparison and is refused as well.
  auto v = ArgumentNumber::ParseDouble(text);
  return v && std::fabs(*v) <= std::numeric_limits<float>::max();
}

std::string CheckSeconds(const std::string& text, const char* what) {
  auto v = ArgumentNumber::ParseDouble(text);
  // Zero is allowed, so "0" passes while "-1" and "abc" do not.
  if (!v || *v < 0) return std::string(what) + " must be a number of seconds, 0 or more, not " + Quoted(text);
  return {};
}

std::string CheckMember(const std::string& text, const char* member) {
  auto dot = text.find('.');
  // Asks for exactly one dot with text on both sides: "Door.Open" passes, while "Door", ".Open",
  // "Door." and "a.b.c" are refused. ScriptRunner splits at that dot without checking again.
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size() || text.find('.', dot + 1) != std::string::npos)
    return "expected TYPE." + std::string(member) + ", not " + Quoted(text);
  return {};
}

std::string CheckSensor(const ScriptCommand& c) {
  const std::string& kind = c.args[0];
  // Leaves out the kind itself: `sensor accel 0 1 0` has 4 arguments and 3 given values.
  const int given = static_cast<int>(c.args.size()) - 1;
  for (const auto& k : ScriptSyntax::SensorKinds()) {
    if (k.name != kind) continue;
    // A count of 0 marks a kind that takes one true or false word in place of numbers.
    if (k.values == 0) {
      if (given != 1 || (c.args[1] != "true" && c.args[1] != "false"))
        return std::string(kind) + " takes true or false";
      return {};
    }
    if (given != k.values)
      return kind + " takes " + std::to_string(k.values) + (k.values == 1 ? " number" : " numbers") + ", got " +
             std::to_string(given);
    for (size_t i = 1; i < c.args.size(); ++i)
      if (!IsFloat(c.args[i])) return Quoted(c.args[i]) + " is not a number";
    return {};
  }
  std::string known;
  for (const auto& k : ScriptSyntax::SensorKinds()) known += (known.empty() ? "" : ", ") + std::string(k.name);
  return "unknown sensor " + Quoted(kind) + " (known: " + known + ")";
}

}  // namespace

// One table serves both the check and the list of known kinds in the error message.
const std::vector<ScriptSyntax::SensorKind>& ScriptSyntax::SensorKinds() {
  static const std::vector<SensorKind> kinds = {
      {"gyro", 4}, {"gyro-rate", 3}, {"accel", 3}, {"compass", 1}, {"gyro-present", 0},
  };
  return kinds;
}

bool ScriptSyntax::IsCommand(std::string_view name) { return Find(name) != nullptr; }

std::string ScriptSyntax::Usage(std::string_view name) {
  const CommandForm* s = Find(name);
  return s ? std::string(s->usage) : std::string();
}

std::string ScriptSyntax::Check(const ScriptCommand& c) {
  const CommandForm* form = Find(c.name);
  if (!form) return "unknown command " + Quoted(c.name);
  const int n = static_cast<int>(c.args.size());
  // Comes before the rules below, which index the arguments without testing the count again.
  if (n < form->minArgs || (form->maxArgs >= 0 && n > form->maxArgs))
    return "wrong number of arguments (usage: " + std::string(form->usage) + ")";
  const auto& a = c.args;
  const std::string& name = c.name;
  // In every form that has a PATH it is the first argument. The n > 0 test is for `tree`, whose
  // PATH may be left out.
  if (form->usage.find("PATH") != std::string_view::npos && n > 0 && a[0].empty()) return "the PATH is empty";
  if (name == "pref" && a[0].empty()) return "the KEY is empty";
  if (name == "wait") return CheckSeconds(a[0], "SECONDS");
  if (name == "frames") {
    auto v = ArgumentNumber::ParseInteger(a[0]);
    // The upper bound keeps the count within a 32-bit long, the type ScriptRunner casts it to.
    if (!v || *v < 0 || *v > 100'000'000)
      return "COUNT must be a whole number of frames, 0 or more, not " + Quoted(a[0]);
    return {};
  }
  if (name == "until-scene" || name == "until-log") return n == 2 ? CheckSeconds(a[1], "TIMEOUT") : std::string();
  if (name == "key") {
    // A name that maps to KeyCode::None is refused too, since it stands for no key.
    if (!engine::KeyCodeFromName(a[0]) || *engine::KeyCodeFromName(a[0]) == engine::KeyCode::None)
      return "unknown key " + Quoted(a[0]);
    if (n == 2 && a[1] != "down" && a[1] != "up" && a[1] != "press")
      return "expected down, up or press, not " + Quoted(a[1]);
    return {};
  }
  if (name == "touch" || name == "look") {
    for (const auto& v : a)
      if (!IsFloat(v)) return Quoted(v) + " is not a number";
    return {};
  }
  if (name == "sensor") return CheckSensor(c);
  if (name == "expect-active") {
    if (a[1] != "true" && a[1] != "false") return "expected true or false, not " + Quoted(a[1]);
    return {};
  }
  if (name == "get") return CheckMember(a[1], "FIELD");
  if (name == "call") return CheckMember(a[1], "METHOD");
  // The remaining commands take free text or nothing, so a right count is enough.
  return {};
}

}  // namespace kivra
