#include "services/backend/SafeJson.h"

namespace services::backend {

std::string SafeJson::Dump(const engine::Json& value) {
  return value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

std::optional<engine::Json> SafeJson::Parse(std::string_view text, int maxDepth) {
  bool tooDeep = false;
  auto watch = [&tooDeep, maxDepth](int depth, engine::Json::parse_event_t, engine::Json&) {
    if (depth > maxDepth) tooDeep = true;
    return !tooDeep;
  };
  engine::Json parsed = engine::Json::parse(text.begin(), text.end(), watch, false);
  if (tooDeep || parsed.is_discarded()) return std::nullopt;
  return parsed;
}

}  // namespace services::backend
