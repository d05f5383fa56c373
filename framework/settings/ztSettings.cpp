/*
 * Forwards static calls to the framework's Settings object, which is asked for anew on each call,
 * so no pointer is kept here that could outlive it.
 */
#include "framework/settings/ztSettings.h"

#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"

namespace ZT::Settings::API {

Zentor::TargetAppstore ztSettings::targetAppstore() {
  Zentor::Settings* s = Zentor::ZtApi::Settings();
  // Two things may be absent, the settings object and its profile, and either gives Unknown.
  return s && s->BuildProfile() ? s->BuildProfile()->targetAppstore : Zentor::TargetAppstore::Unknown;
}

std::string ztSettings::appVersion() {
  Zentor::Settings* s = Zentor::ZtApi::Settings();
  return s ? s->GetAppVersion() : std::string();
}

std::string ztSettings::appID() {
  Zentor::Settings* s = Zentor::ZtApi::Settings();
  return s ? s->GetAppID() : std::string();
}

// Detection is static and needs no settings object, so this answers even before one exists.
Zentor::DeviceType ztSettings::deviceType() { return Zentor::Settings::GetDeviceType(); }

bool ztSettings::HasBuildFlag(const std::string& flagName) {
  Zentor::Settings* s = Zentor::ZtApi::Settings();
  return s && s->HasBuildFlag(flagName);
}

std::optional<std::string> ztSettings::GetVariable(const std::string& name) {
  Zentor::Settings* s = Zentor::ZtApi::Settings();
  return s ? s->GetVariable(name) : std::nullopt;
}

std::string ztSettings::GetVariable(const std::string& name, const std::string& defaultValue) {
  Zentor::Settings* s = Zentor::ZtApi::Settings();
  // Without a settings object the caller's own default comes back, not an empty text.
  return s ? s->GetVariable(name, defaultValue) : defaultValue;
}

}  // namespace ZT::Settings::API
