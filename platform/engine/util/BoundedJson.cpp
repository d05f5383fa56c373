/*
 * Parses JSON while a callback watches the depth, and turns both failures and exceptions into an
 * empty result with an optional reason.
 */
#include "engine/util/BoundedJson.h"

namespace engine {

std::optional<Json> BoundedJson::Parse(std::string_view text, int maxDepth, std::string* error) {
  bool tooDeep = false;
  auto watch = [&tooDeep, maxDepth](int depth, Json::parse_event_t, Json&) {
    if (depth > maxDepth) tooDeep = true;
    return !tooDeep;
  };
  try {
    Json parsed = Json::parse(text.begin(), text.end(), watch, true);
    // Checked before is_discarded, because refusing values in the callback can discard the result
    // too, and the reason would then wrongly say the JSON was invalid.
    if (tooDeep) {
      if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
      return std::nullopt;
    }
    if (parsed.is_discarded()) {
      if (error) *error = "not valid JSON";
      return std::nullopt;
    }
    return parsed;
  } catch (const Json::exception& e) {
    if (error) *error = tooDeep ? "nested deeper than " + std::to_string(maxDepth) + " levels" : e.what();
    return std::nullopt;
  }
}

}  // namespace engine
