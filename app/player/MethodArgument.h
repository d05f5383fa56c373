#pragma once
// Turns the argument text of a script's `call` into the value a registered method takes:
// true/false, whole numbers, decimals, text as given, or an object named "@path".

#include <optional>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"

namespace engine {
class SceneManager;
}

namespace kivra {

class MethodArgument {
 public:
  // False with a message when the method takes no argument but one is given, takes one but
  // none is given, or the text does not fit the parameter.
  static bool Convert(engine::ParamKind param, const std::optional<std::string>& text,
                      const engine::SceneManager& scenes, engine::Value& value, std::string& error);

  // "an int", "a string", ... for messages.
  static std::string Describe(engine::ParamKind param);
};

}  // namespace kivra
