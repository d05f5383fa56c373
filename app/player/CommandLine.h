#pragma once
// The player's command line:
//
//   kivra [--data DIR] [--profile NAME] [--services FILE] [--fps N] [--realtime]
//         [--seconds S] [--until-scene NAME] [--script FILE] [--assets DIR]
//
// Values are checked here; files are opened later by the player.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "player/PlayerOptions.h"

namespace kivra {

class CommandLine {
 public:
  struct Result {
    std::optional<PlayerOptions> options;  // set when the player should run
    int exitCode = 0;                      // otherwise: 0 after --help, 2 for a usage error
  };

  // `args` without the program name. Help goes to `out`, usage errors to `err`.
  static Result Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

  // The data folder when --data is not given: $XDG_DATA_HOME/kivra, else ~/.local/share/kivra.
  static std::optional<std::filesystem::path> DefaultDataDir();
};

}  // namespace kivra
