/*
 * Carries out a parsed script against a running engine, one command at a time. Run passes each
 * command to Execute, which picks the handler by name, and each handler answers with an Outcome:
 * Finished moves on to the next command, anything else ends the run. Commands that let time pass
 * go through the shared FrameDriver, and AfterFrames turns its stop reason into an Outcome.
 * Handlers index their arguments without checking the count, so the script must have passed
 * ScriptSyntax::Check first, as ScriptParser sees to.
 */
#include "player/ScriptRunner.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/xr/Sensors.h"
#include "player/ArgumentNumber.h"
#include "player/ComponentAccess.h"
#include "player/Console.h"
#include "player/JsonPrinter.h"
#include "player/LookAttitude.h"
#include "player/MethodArgument.h"
#include "player/ObjectLocator.h"
#include "player/SceneDump.h"

namespace kivra {

namespace {

using Outcome = ScriptRunner::Outcome;
using Kind = ScriptRunner::Outcome::Kind;

// Seconds that until-scene and until-log wait when the script gives no timeout.
constexpr double kDefaultTimeout = 30.0;

// A default Outcome is Finished, which Run takes as "go on".
Outcome Next() { return {}; }
Outcome Fail(std::string message) { return {Kind::Failed, std::move(message)}; }

std::string Q(const std::string& s) { return "'" + s + "'"; }

// The syntax check has already refused text that is not a number, so the 0 is only a fallback.
double Number(const std::string& text) { return ArgumentNumber::ParseDouble(text).value_or(0.0); }

// The timeout is the second argument: `until-scene menu 10` waits up to 10 s, `until-scene menu`
// up to 30 s.
double TimeoutOf(const ScriptCommand& c) { return c.args.size() > 1 ? Number(c.args[1]) : kDefaultTimeout; }

// "Type.member" split at its dot (checked by the parser).
std::pair<std::string, std::string> Member(const std::string& text) {
  // "Door.Open" gives "Door" and "Open". This relies on the dot being there: without one, both
  // halves would be the whole text.
  auto dot = text.find('.');
  return {text.substr(0, dot), text.substr(dot + 1)};
}

}  // namespace

// Adds the file, line and command name to a failure, so the handlers' messages hold only the
// problem itself. An empty script finishes at once.
Outcome ScriptRunner::Run(const Script& script) {
  for (const ScriptCommand& c : script.commands) {
    Outcome o = Execute(c);
    if (o.kind == Kind::Failed) {
      o.message = script.file + ":" + std::to_string(c.line) + ": " + c.name + ": " + o.message;
      return o;
    }
    // Quit and Stopped are passed on unchanged, and the remaining commands are not run.
    if (o.kind != Kind::Finished) return o;
    // A command can make the app quit (a click on a quit button); the run ends with it.
    if (engine_.quitRequested()) return {Kind::Quit, {}};
  }
  return {};
}

// The names here have to match the table in ScriptSyntax.cpp: one that is only in the table passes
// the check and then fails here as unknown. `quit` just ends the script run and does not call the
// engine.
Outcome ScriptRunner::Execute(const ScriptCommand& c) {
  const std::string& n = c.name;
  if (n == "wait") return Wait(c);
  if (n == "frames") return Frames(c);
  if (n == "until-scene") return UntilScene(c);
  if (n == "until-log") return UntilLog(c);
  if (n == "click") return Click(c);
  if (n == "key") return Key(c);
  if (n == "touch") return Touch(c);
  if (n == "text") return Text(c);
  if (n == "sensor") return Sensor(c);
  if (n == "look") return Look(c);
  if (n == "expect-scene") return ExpectScene(c);
  if (n == "expect-text") return ExpectText(c);
  if (n == "expect-active") return ExpectActive(c);
  if (n == "expect-log") return ExpectLog(c);
  if (n == "tree") return Tree(c);
  if (n == "inspect") return Inspect(c);
  if (n == "get") return Get(c);
  if (n == "call") return Call(c);
  if (n == "pref") return Pref(c);
  if (n == "scene") return Scene(c);
  if (n == "quit") return {Kind::Quit, {}};
  return Fail("unknown command");
}

// Gives the commands that run frames one common reading of why the frames stopped. The
// timeoutMessage is used only for TimedOut, so wait and frames pass an empty one.
Outcome ScriptRunner::AfterFrames(FrameDriver::Stop stop, const std::string& timeoutMessage) {
  switch (stop) {
    case FrameDriver::Stop::Done: return Next();
    case FrameDriver::Stop::TimedOut: return Fail(timeoutMessage);
    case FrameDriver::Stop::Quit: return {Kind::Quit, {}};
    case FrameDriver::Stop::Scene: return {Kind::Stopped, {}};
    // This is the limit Player sets for the whole run, as opposed to a command's own timeout, so
    // it fails whatever command was waiting.
    case FrameDriver::Stop::Limit:
      return Fail("the run reached its time limit of " + ArgumentNumber::Format(frames_.limit().value_or(0.0)) +
                  " s before the script ended");
  }
  return Next();
}

// Writes `failure` only when the result is null; callers return it in that case.
engine::GameObject* ScriptRunner::Object(const std::string& path, Outcome& failure) const {
  engine::GameObject* go = ObjectLocator::Find(engine_.scenes(), path);
  if (!go) failure = Fail("no object at " + Q(path));
  return go;
}

// Gives an empty string when no scene is active, which the messages use to tell the two cases
// apart.
std::string ScriptRunner::ActiveSceneName() const {
  engine::Scene* s = engine_.scenes().GetActiveScene();
  return s ? s->name() : std::string();
}

// ---- Running frames ----

Outcome ScriptRunner::Wait(const ScriptCommand& c) { return AfterFrames(frames_.RunSeconds(Number(c.args[0])), {}); }

// The syntax check caps the count at 100,000,000, so the cast fits even where long has 32 bits.
Outcome ScriptRunner::Frames(const ScriptCommand& c) {
  return AfterFrames(frames_.RunFrames(static_cast<long>(ArgumentNumber::ParseInteger(c.args[0]).value_or(0))), {});
}

Outcome ScriptRunner::UntilScene(const ScriptCommand& c) {
  const std::string& name = c.args[0];
  const double timeout = TimeoutOf(c);
  auto stop = frames_.RunUntil([&] { return ActiveSceneName() == name; }, timeout);
  // Read again after the frames have run, so the message names the scene that was active at the
  // end of the wait.
  std::string active = ActiveSceneName();
  return AfterFrames(stop, Q(name) + " was not the active scene within " + ArgumentNumber::Format(timeout) + " s (" +
                               (active.empty() ? "there is no active scene" : "the active scene is " + Q(active)) +
                               ")");
}

Outcome ScriptRunner::UntilLog(const ScriptCommand& c) {
  const std::string& text = c.args[0];
  const double timeout = TimeoutOf(c);
  // Kept outside the predicate so that its value carries over from one check to the next; each
  // command starts again at 0.
  size_t scanned = 0;
  auto stop = frames_.RunUntil([&] { return console_.FindLog(text, scanned); }, timeout);
  return AfterFrames(stop, "no log line containing " + Q(text) + " within " + ArgumentNumber::Format(timeout) + " s");
}

// ---- Acting as the user ----

Outcome ScriptRunner::Click(const ScriptCommand& c) {
  Outcome failure;
  engine::GameObject* go = Object(c.args[0], failure);
  if (!go) return failure;
  // A user could not click an inactive object, so the command fails instead of calling the method
  // anyway.
  if (!go->activeInHierarchy()) return Fail(Q(c.args[0]) + " is inactive");
  // The method is the outer loop, so Press on any component goes before OnPointerClick. With an
  // OnPointerClick component listed first and a Press component second, Press is called. Only the
  // first match runs.
  for (const char* method : {"Press", "OnPointerClick"}) {
    for (const auto& comp : go->components()) {
      if (!comp->typeInfo()) continue;
      auto m = ComponentAccess::FindMethod(*comp->typeInfo(), method);
      // A method of the right name that takes a parameter is passed over, and the search goes on.
      if (!m || m.info->param != engine::ParamKind::None) continue;
      ComponentAccess::Call(*comp, m, engine::Value(), nullptr);
      return Next();
    }
  }
  return Fail(Q(c.args[0]) + " has no component with a Press or OnPointerClick method");
}

Outcome ScriptRunner::Key(const ScriptCommand& c) {
  // Without a mode the key is pressed. Any mode other than down or up also ends as a press, which
  // is why the syntax check allows only the three words.
  const std::string mode = c.args.size() > 1 ? c.args[1] : "press";
  bool known = mode == "down" ? engine::InputFeed::KeyDown(c.args[0])
               : mode == "up" ? engine::InputFeed::KeyUp(c.args[0])
                              : engine::InputFeed::KeyPress(c.args[0]);
  return known ? Next() : Fail("unknown key " + Q(c.args[0]));
}

Outcome ScriptRunner::Touch(const ScriptCommand& c) {
  // The syntax check has made sure both numbers are within float range; converting a larger double
  // would be undefined.
  engine::InputFeed::Tap(static_cast<float>(Number(c.args[0])), static_cast<float>(Number(c.args[1])));
  return Next();
}

Outcome ScriptRunner::Text(const ScriptCommand& c) {
  Outcome failure;
  engine::GameObject* go = Object(c.args[0], failure);
  if (!go) return failure;
  for (const auto& comp : go->components()) {
    if (!comp->typeInfo()) continue;
    auto m = ComponentAccess::FindMethod(*comp->typeInfo(), "SubmitText");
    // Only a SubmitText that takes a string will do. The first such component gets the text and
    // the others are left alone.
    if (!m || m.info->param != engine::ParamKind::String) continue;
    ComponentAccess::Call(*comp, m, engine::Value(c.args[1]), nullptr);
    return Next();
  }
  return Fail(Q(c.args[0]) + " has no component with a SubmitText method");
}

// The kinds and their number of readings come from ScriptSyntax::SensorKinds, so a new kind needs
// an entry there and a branch here.
Outcome ScriptRunner::Sensor(const ScriptCommand& c) {
  const std::string& kind = c.args[0];
  // Takes an index into the arguments. Index 0 is the kind, so the readings start at 1.
  auto f = [&](size_t i) { return static_cast<float>(Number(c.args[i])); };
  if (kind == "gyro") {
    engine::Sensors::SetGyroAttitude(engine::Quaternion(f(1), f(2), f(3), f(4)));
  } else if (kind == "gyro-rate") {
    engine::Sensors::SetGyroRotationRate(engine::Vector3(f(1), f(2), f(3)));
  } else if (kind == "accel") {
    engine::Sensors::SetAcceleration(engine::Vector3(f(1), f(2), f(3)));
  } else if (kind == "compass") {
    engine::Sensors::SetCompassHeading(f(1));
  } else if (kind == "gyro-present") {
    engine::Sensors::SetGyroscopeSupported(c.args[1] == "true");
  } else {
    return Fail("unknown sensor " + Q(kind));
  }
  return Next();
}

// Sets the gyro attitude through the same call as `sensor gyro`, with LookAttitude working out the
// rotation from yaw and pitch.
Outcome ScriptRunner::Look(const ScriptCommand& c) {
  engine::Sensors::SetGyroAttitude(
      LookAttitude::For(static_cast<float>(Number(c.args[0])), static_cast<float>(Number(c.args[1]))));
  return Next();
}

// ---- Expectations ----

Outcome ScriptRunner::ExpectScene(const ScriptCommand& c) {
  std::string active = ActiveSceneName();
  // The second test matters for an empty name: without it, expecting "" would pass when there is
  // no active scene.
  if (active == c.args[0] && engine_.scenes().GetActiveScene()) return Next();
  return Fail("expected " + Q(c.args[0]) + " but " +
              (active.empty() ? std::string("there is no active scene") : "the active scene is " + Q(active)));
}

Outcome ScriptRunner::ExpectText(const ScriptCommand& c) {
  Outcome failure;
  engine::GameObject* go = Object(c.args[0], failure);
  if (!go) return failure;
  // Filled in by FindWithField, together with the component it returns, and then used to read the
  // value.
  ComponentAccess::Field field;
  engine::Component* comp = ComponentAccess::FindWithField(*go, "text", field);
  if (!comp) return Fail(Q(c.args[0]) + " has no component with a text field");
  engine::Json value = ComponentAccess::Read(*comp, field);
  // Only a string can match. A text field holding the number 5 fails against "5", and the message
  // shows a bare 5 where a string would be in quotes.
  if (value.is_string() && value.get<std::string>() == c.args[1]) return Next();
  std::string shown = value.is_string() ? Q(value.get<std::string>()) : JsonPrinter::Compact(value);
  return Fail("expected " + Q(c.args[1]) + " but " + Q(c.args[0]) + " shows " + shown);
}

Outcome ScriptRunner::ExpectActive(const ScriptCommand& c) {
  Outcome failure;
  engine::GameObject* go = Object(c.args[0], failure);
  if (!go) return failure;
  const bool want = c.args[1] == "true";
  // Compares the state in the hierarchy, not the object's own flag. Past this line the state must
  // be the opposite of `want`, so the message is built from `want` alone.
  if (go->activeInHierarchy() == want) return Next();
  return Fail("expected " + Q(c.args[0]) + " to be " + (want ? "active" : "inactive") + " but it is " +
              (want ? "inactive" : "active"));
}

// Runs no frames, so it cannot wait for a line to come; until-log does that.
Outcome ScriptRunner::ExpectLog(const ScriptCommand& c) {
  if (console_.SawLog(c.args[0])) return Next();
  return Fail("no log line so far contains " + Q(c.args[0]));
}

// ---- Looking ----

Outcome ScriptRunner::Tree(const ScriptCommand& c) {
  // Without a path the lines cover the whole scene manager, with one just that object and what is
  // below it.
  std::vector<std::string> lines;
  if (c.args.empty()) {
    lines = SceneDump::Tree(engine_.scenes());
  } else {
    Outcome failure;
    engine::GameObject* go = Object(c.args[0], failure);
    if (!go) return failure;
    lines = SceneDump::Tree(*go);
  }
  for (const auto& line : lines) console_.Line(line);
  return Next();
}

Outcome ScriptRunner::Inspect(const ScriptCommand& c) {
  Outcome failure;
  engine::GameObject* go = Object(c.args[0], failure);
  if (!go) return failure;
  for (const auto& line : SceneDump::Inspect(*go)) console_.Line(line);
  return Next();
}

// Looks up the object, the type, the component and the field in that order, so the message names
// the first one that is missing.
Outcome ScriptRunner::Get(const ScriptCommand& c) {
  Outcome failure;
  engine::GameObject* go = Object(c.args[0], failure);
  if (!go) return failure;
  auto [typeName, fieldName] = Member(c.args[1]);
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(typeName);
  if (!type) return Fail("unknown type " + Q(typeName));
  engine::Component* comp = ComponentAccess::FindOfType(*go, *type);
  if (!comp) return Fail(Q(c.args[0]) + " has no " + typeName + " component");
  // The field is searched on the type the script names, not on the type of the component that was
  // found.
  auto field = ComponentAccess::FindField(*type, fieldName);
  if (!field) return Fail(typeName + " has no field " + Q(fieldName));
  console_.Line(c.args[1] + " = " + JsonPrinter::Compact(ComponentAccess::Read(*comp, field)));
  return Next();
}

// Resolves its target as Get does, then converts the argument before calling, so a bad argument
// fails with nothing called.
Outcome ScriptRunner::Call(const ScriptCommand& c) {
  Outcome failure;
  engine::GameObject* go = Object(c.args[0], failure);
  if (!go) return failure;
  auto [typeName, methodName] = Member(c.args[1]);
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(typeName);
  if (!type) return Fail("unknown type " + Q(typeName));
  engine::Component* comp = ComponentAccess::FindOfType(*go, *type);
  if (!comp) return Fail(Q(c.args[0]) + " has no " + typeName + " component");
  auto method = ComponentAccess::FindMethod(*type, methodName);
  if (!method) return Fail(typeName + " has no method " + Q(methodName));
  // Stays unset when no argument is given, which keeps that case apart from an empty one written
  // as "".
  std::optional<std::string> argText;
  if (c.args.size() > 2) argText = c.args[2];
  engine::Value arg;
  std::string error;
  if (!MethodArgument::Convert(method.info->param, argText, engine_.scenes(), arg, error))
    return Fail(c.args[1] + " " + error);
  engine::Value result;
  ComponentAccess::Call(*comp, method, arg, &result);
  // A method that returns nothing prints nothing; otherwise the line looks like `Door.Count -> 3`.
  if (method.info->returnsValue) console_.Line(c.args[1] + " -> " + result.ToDisplayString());
  return Next();
}

Outcome ScriptRunner::Pref(const ScriptCommand& c) {
  const std::string& key = c.args[0];
  engine::KeyValueStore& prefs = engine_.prefs();
  // A key that is not set is reported and the script goes on; it does not count as a failure.
  auto kind = prefs.HasKey(key) ? prefs.KindOf(key) : std::nullopt;
  if (!kind) {
    console_.Line(key + " is not set");
    return Next();
  }
  std::string value;
  // Each kind is read with its own getter. Strings are printed as JSON, so the string "5" keeps
  // its quotes and differs from the integer 5.
  switch (*kind) {
    case engine::ValueKind::Int: value = std::to_string(prefs.GetInt(key)); break;
    case engine::ValueKind::Float: value = ArgumentNumber::Format(prefs.GetFloat(key)); break;
    case engine::ValueKind::String: value = JsonPrinter::Compact(engine::Json(prefs.GetString(key))); break;
  }
  console_.Line(key + " = " + value);
  return Next();
}

// Having no active scene is only reported here, whereas expect-scene fails on it.
Outcome ScriptRunner::Scene(const ScriptCommand& c) {
  engine::Scene* s = engine_.scenes().GetActiveScene();
  if (!s)
    console_.Line("no active scene");
  else
    console_.Line("scene " + s->name() + " (build index " + std::to_string(s->buildIndex()) + ")");
  return Next();
}

}  // namespace kivra
