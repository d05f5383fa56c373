#include "engine/web/UrlPattern.h"

namespace engine {

bool UrlPattern::Matches(std::string_view pattern, std::string_view url) {
  // Greedy match with backtracking to the last star: linear in practice, never recursive.
  size_t p = 0, u = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (u < url.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = u;
    } else if (p < pattern.size() && pattern[p] == url[u]) {
      ++p;
      ++u;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      u = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace engine
