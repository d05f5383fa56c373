/*
 * Decides whether a route answers a URL, spending a use only on a match.
 */
#include "engine/web/WebFakeRoute.h"

#include "engine/web/UrlPattern.h"

namespace engine {

bool WebFakeRoute::Take(const std::string& url) {
  if (limit_ && uses_ >= *limit_) return false;
  if (!UrlPattern::Matches(pattern_, url)) return false;
  ++uses_;
  return true;
}

}  // namespace engine
