#pragma once
// JSON on one line as the player prints it: compact, with numbers that came from floats
// written as the float reads (0.1, not 0.10000000149011612) and no negative zero.

#include <string>

#include "engine/core/Json.h"

namespace kivra {

class JsonPrinter {
 public:
  static std::string Compact(const engine::Json& value);

 private:
  static void Write(const engine::Json& value, std::string& out);
};

}  // namespace kivra
