#pragma once
// Runs a parsed script's commands in order on a running engine. A failing command ends the
// run with a message naming the script file and line:
//
//   script.kvs:12: expect-scene: expected 'menu' but the active scene is 'startup'

#include <string>

#include "player/FrameDriver.h"
#include "player/Script.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace kivra {

class Console;

class ScriptRunner {
 public:
  struct Outcome {
    enum class Kind {
      Finished,  // every command ran
      Quit,      // the script's quit, or the app quitting
      Stopped,   // the run's stop scene became active
      Failed,    // a command failed; `message` says where and why
    };
    Kind kind = Kind::Finished;
    std::string message;
  };

  ScriptRunner(engine::Engine& engine, FrameDriver& frames, Console& console)
      : engine_(engine), frames_(frames), console_(console) {}

  Outcome Run(const Script& script);

 private:
  // A command's result: Finished means go on with the next one; a failure's message has no
  // "file:line: command: " yet.
  Outcome Execute(const ScriptCommand& c);
  Outcome AfterFrames(FrameDriver::Stop stop, const std::string& timeoutMessage);

  Outcome Wait(const ScriptCommand& c);
  Outcome Frames(const ScriptCommand& c);
  Outcome UntilScene(const ScriptCommand& c);
  Outcome UntilLog(const ScriptCommand& c);
  Outcome Click(const ScriptCommand& c);
  Outcome Key(const ScriptCommand& c);
  Outcome Touch(const ScriptCommand& c);
  Outcome Text(const ScriptCommand& c);
  Outcome Sensor(const ScriptCommand& c);
  Outcome Look(const ScriptCommand& c);
  Outcome ExpectScene(const ScriptCommand& c);
  Outcome ExpectText(const ScriptCommand& c);
  Outcome ExpectActive(const ScriptCommand& c);
  Outcome ExpectLog(const ScriptCommand& c);
  Outcome Tree(const ScriptCommand& c);
  Outcome Inspect(const ScriptCommand& c);
  Outcome Get(const ScriptCommand& c);
  Outcome Call(const ScriptCommand& c);
  Outcome Pref(const ScriptCommand& c);
  Outcome Scene(const ScriptCommand& c);

  // The object at a path, or null with `failure` set.
  engine::GameObject* Object(const std::string& path, Outcome& failure) const;
  std::string ActiveSceneName() const;

  engine::Engine& engine_;
  FrameDriver& frames_;
  Console& console_;
};

}  // namespace kivra
