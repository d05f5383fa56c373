/*
 * Checks a script's argument text against the kind of parameter a method declares and builds the
 * value to pass. Missing and surplus arguments are settled first, then text and objects, which
 * must not go through the general value parser. What remains is parsed once and its type compared
 * with the parameter. On failure only the error message is set; value keeps what it had.
 */
#include "player/MethodArgument.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "player/ObjectLocator.h"

namespace kivra {

std::string MethodArgument::Describe(engine::ParamKind param) {
  switch (param) {
    case engine::ParamKind::None: return "no argument";
    case engine::ParamKind::Bool: return "true or false";
    case engine::ParamKind::Int:
    case engine::ParamKind::Int64: return "a whole number";
    case engine::ParamKind::Float:
    case engine::ParamKind::Double: return "a number";
    case engine::ParamKind::String: return "a text";
    case engine::ParamKind::Object: return "an object given as @path";
  }
  // Reached only for a value outside the listed kinds.
  return "an argument";
}

bool MethodArgument::Convert(engine::ParamKind param, const std::optional<std::string>& text,
                             const engine::SceneManager& scenes, engine::Value& value, std::string& error) {
  using engine::ParamKind;
  if (param == ParamKind::None) {
    if (text) {
      error = "takes no argument, but '" + *text + "' was given";
      return false;
    }
    value = engine::Value();
    return true;
  }
  if (!text) {
    error = "takes an argument (" + Describe(param) + ") but none was given";
    return false;
  }
  // Returns false so that each check below can set the message and leave in one statement.
  auto mismatch = [&] {
    error = "takes " + Describe(param) + ", not '" + *text + "'";
    return false;
  };
  if (param == ParamKind::String) {
    value = engine::Value(*text);  // as written: "007" stays "007"
    return true;
  }
  if (param == ParamKind::Object) {
    // The length test refuses a lone "@", which names no object.
    if (text->size() < 2 || text->front() != '@') return mismatch();
    engine::GameObject* go = ObjectLocator::Find(scenes, std::string_view(*text).substr(1));
    if (!go) {
      error = "takes an object, but there is no object at '" + text->substr(1) + "'";
      return false;
    }
    value = engine::Value(static_cast<engine::Object*>(go));
    return true;
  }
  // Parse picks a type from the text alone; the switch then decides whether that type fits.
  engine::Value parsed = engine::Value::Parse(*text);
  switch (param) {
    case ParamKind::Bool:
      if (!parsed.IsBool()) return mismatch();
      break;
    case ParamKind::Int:
      // A whole number such as 3000000000 is beyond int and refused here, while Int64 has no such
      // bound.
      if (!parsed.IsInt() || parsed.AsInt() < std::numeric_limits<int>::min() ||
          parsed.AsInt() > std::numeric_limits<int>::max())
        return mismatch();
      break;
    case ParamKind::Int64:
      if (!parsed.IsInt()) return mismatch();
      break;
    case ParamKind::Float:
    case ParamKind::Double:
      // A whole number fits a decimal parameter too and is passed on as the integer it was parsed
      // as.
      if (!parsed.IsInt() && !parsed.IsDouble()) return mismatch();
      if (parsed.IsDouble() && !std::isfinite(parsed.AsDouble())) return mismatch();
      break;
    // None, String and Object have already returned above.
    default: break;
  }
  value = parsed;
  return true;
}

}  // namespace kivra
