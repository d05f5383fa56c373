#pragma once
// Which addresses settings may point the app at. The online settings file and the remote
// configuration are outside input, so the addresses they name are checked before use.

#include <string>

namespace Zentor::Internal {

class SettingsUrlRules {
 public:
  SettingsUrlRules() = delete;

  // The online settings file: https, a file shipped in the app (asset:) or on the device
  // (file:), or plain http to this machine only.
  static bool IsAllowedSettingsUrl(const std::string& url);
  // The native-ad service's server: https to one of the service's own hosts.
  static bool IsAllowedNativeAdServer(const std::string& url);
};

}  // namespace Zentor::Internal
