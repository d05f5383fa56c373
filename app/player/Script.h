#pragma once
// A parsed player script: the file it came from (as messages name it) and its commands.

#include <string>
#include <vector>

#include "player/ScriptCommand.h"

namespace kivra {

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;
};

}  // namespace kivra
