#pragma once
// The settings facade: every member goes through the framework's settings object and answers
// a neutral value (none, "", false, Unknown) while that object does not exist.

#include <optional>
#include <string>

#include "framework/settings/DeviceType.h"
#include "framework/settings/TargetAppstore.h"

namespace ZT::Settings::API {

class ztSettings {
 public:
  ztSettings() = delete;

  static Zentor::TargetAppstore targetAppstore();
  static std::string appVersion();
  static std::string appID();
  static Zentor::DeviceType deviceType();
  static bool HasBuildFlag(const std::string& flagName);
  static std::optional<std::string> GetVariable(const std::string& name);
  static std::string GetVariable(const std::string& name, const std::string& defaultValue);
};

}  // namespace ZT::Settings::API
