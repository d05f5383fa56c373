#pragma once
// Parsing JSON that comes from outside (downloads, files, bundles) with its nesting bounded.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

class BoundedJson {
 public:
  static constexpr int kMaxDepth = 64;

  BoundedJson() = delete;
  // The document, or nothing (with the reason in `error` when given) when the text is not JSON
  // or nests deeper than maxDepth.
  static std::optional<Json> Parse(std::string_view text, int maxDepth = kMaxDepth, std::string* error = nullptr);
};

}  // namespace engine
