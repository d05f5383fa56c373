/*
 * Fixes the settings with which the backend writes and reads JSON text.
 */
#include "services/backend/SafeJson.h"

#include "engine/util/JsonReader.h"

namespace services::backend {

std::string SafeJson::Dump(const engine::Json& value) {
  // An indent of -1 keeps everything on one line; the default error handler would throw on invalid
  // UTF-8.
  return value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

std::optional<engine::Json> SafeJson::Parse(std::string_view text, int maxDepth) {
  return engine::JsonReader::Parse(text, nullptr, maxDepth);
}

}  // namespace services::backend
