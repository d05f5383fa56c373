#pragma once
// One command of a player script: its line, its name and its arguments (quotes removed).

#include <string>
#include <vector>

namespace kivra {

struct ScriptCommand {
  int line = 0;  // 1-based line in the script file
  std::string name;
  std::vector<std::string> args;
};

}  // namespace kivra
