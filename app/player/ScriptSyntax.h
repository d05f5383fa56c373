#pragma once
// The commands a player script knows, how many arguments each takes and what they must look
// like. Checking a command here, before the run, catches typos before any frame runs.

#include <string>
#include <string_view>
#include <vector>

#include "player/ScriptCommand.h"

namespace kivra {

class ScriptSyntax {
 public:
  // The names of the sensor kinds `sensor` takes, and how many values each.
  struct SensorKind {
    std::string_view name;
    int values;  // 0: one true|false
  };
  static const std::vector<SensorKind>& SensorKinds();

  static bool IsCommand(std::string_view name);
  // What is wrong with a command's arguments, or empty when they are fine.
  static std::string Check(const ScriptCommand& command);
  // "wait SECONDS", for messages.
  static std::string Usage(std::string_view name);
};

}  // namespace kivra
