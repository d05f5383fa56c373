#pragma once
// Matching of URLs against route patterns: exact text, or text with `*` wildcards that each
// match any run of characters (none included). The whole URL, query and all, must match.

#include <string_view>

namespace engine {

class UrlPattern {
 public:
  UrlPattern() = delete;

  static bool Matches(std::string_view pattern, std::string_view url);
};

}  // namespace engine
