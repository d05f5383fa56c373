#pragma once
// JSON text in and out for the backend: writing never throws (text that is not UTF-8 is
// replaced), reading never throws and refuses documents nested too deeply.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace services::backend {

class SafeJson {
 public:
  static constexpr int kMaxDepth = 64;

  // Compact text.
  static std::string Dump(const engine::Json& value);
  // None when the text is not JSON or nests deeper than maxDepth.
  static std::optional<engine::Json> Parse(std::string_view text, int maxDepth = kMaxDepth);
};

}  // namespace services::backend
