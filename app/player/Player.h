#pragma once
// The kivra player: starts the app at the first scene of its build list and runs it, printing
// the log, for a time, until a scene, or as a script drives it.
//
// Exit codes: 0 done (also when the app quits), 1 a failed script command or a time-out,
// 2 a usage error (unknown option, bad value, unreadable script or services file).

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "player/PlayerOptions.h"
#include "player/Script.h"
#include "player/SensorSettings.h"

namespace engine {
class Engine;
}

namespace kivra {

class Console;

class Player {
 public:
  Player(PlayerOptions options, std::ostream& out, std::ostream& err);

  // Runs the app; the process exit code.
  int Run();

 private:
  // Opens and checks every file the options name; an exit code when one is unusable.
  std::optional<int> Prepare();
  int Drive(engine::Engine& engine, Console& console);
  int Usage(const std::string& message);

  PlayerOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  engine::Json services_ = engine::Json::object();
  SensorSettings sensors_;
  std::optional<Script> script_;
};

// Parses the command line and runs the player; the process exit code.
int RunPlayer(int argc, char** argv);
// `args` without the program name.
int RunPlayer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kivra
