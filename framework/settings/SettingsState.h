#pragma once
// The settings layers kept for the process: the online settings file's properties and the
// defaults of the core settings asset and the build profile; plus the native-ad server that
// settings may choose.

#include <map>
#include <optional>
#include <string>

namespace Zentor {

struct SettingsState {
  std::map<std::string, std::string> onlineSettings;
  std::map<std::string, std::string> defaultSettings;
  std::optional<std::string> nativeAdServerURL;
};

}  // namespace Zentor
