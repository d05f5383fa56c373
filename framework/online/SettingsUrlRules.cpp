/*
 * Judges a URL by its scheme first and, for web schemes, by its host; a scheme that is not listed
 * is refused.
 */
#include "framework/online/SettingsUrlRules.h"

#include "engine/web/Url.h"

namespace Zentor::Internal {

namespace {
constexpr const char* kNativeAdHosts[] = {"api.pubnative.net"};
}

bool SettingsUrlRules::IsAllowedSettingsUrl(const std::string& url) {
  const std::string scheme = engine::Url::Scheme(url);
  if (scheme == "https") return !engine::Url::Host(url).empty();
  if (scheme == "asset" || scheme == "file") return true;
  if (scheme == "http") return engine::Url::IsLoopbackHost(engine::Url::Host(url));
  return false;
}

bool SettingsUrlRules::IsAllowedNativeAdServer(const std::string& url) {
  if (engine::Url::Scheme(url) != "https") return false;
  const std::string host = engine::Url::Host(url);
  // The whole host must be equal, so a subdomain of a listed host does not match.
  for (const char* allowed : kNativeAdHosts)
    if (host == allowed) return true;
  return false;
}

}  // namespace Zentor::Internal
