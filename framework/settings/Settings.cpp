/*
 * Loads the settings assets, answers lookups through the layers and copies selected values into
 * the build profile. LoadSettings fills the defaults, applies them to the profile and then either
 * finishes at once or leaves that to RemoteConfigStep, which applies the profile a second time
 * with the remote values. The start-up time-out and the end of the fetch both go through
 * FinishRemoteWait, and whichever comes first runs the held callback. The online and default
 * layers belong to the process, while the remote switch and its key list belong to the Settings
 * object.
 */
#include "framework/settings/Settings.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "framework/core/ABHelper.h"
#include "framework/core/SettingsNumber.h"
#include "framework/core/ZtApi.h"
#include "framework/online/SettingsUrlRules.h"
#include "framework/settings/ProfileSelector.h"
#include "framework/settings/SettingsState.h"
#include "services/device/Device.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace Zentor {

namespace {

using Internal::SettingsNumber;

// One instance for the process, which lets the static accessors work without a Settings object and
// keeps the layers when such an object is replaced.
SettingsState& State() { return engine::Static<SettingsState>(); }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// ---- Layers ----

std::map<std::string, std::string>& Settings::onlineSettings() { return State().onlineSettings; }
std::map<std::string, std::string>& Settings::defaultSettings() { return State().defaultSettings; }
std::optional<std::string> Settings::nativeAdServerURL() { return State().nativeAdServerURL; }

std::optional<std::string> Settings::LookUpLayers(const std::string& name) const {
  // A key the remote configuration listed is answered by it alone: the result is returned as it
  // is, with no fall-through to the lower layers.
  if (haveFirebaseSettings && firebaseKeys.count(name)) return services::RemoteConfig::Current().GetString(name);
  const auto& online = State().onlineSettings;
  if (auto it = online.find(name); it != online.end()) return it->second;
  const auto& defaults = State().defaultSettings;
  if (auto it = defaults.find(name); it != defaults.end()) return it->second;
  return std::nullopt;
}

std::optional<std::string> Settings::GetVariable(const std::string& name) const {
  // The prefixed name goes through all the layers before the plain one. With group "b", a mere
  // default for "b_zt_ads_cooldown" beats a remote "zt_ads_cooldown", and an empty prefixed value
  // also counts as found.
  const std::string group = ABHelper::GetABId();
  if (!group.empty())
    if (auto value = LookUpLayers(group + "_" + name)) return value;
  return LookUpLayers(name);
}

std::string Settings::GetVariable(const std::string& name, const std::string& defaultValue) const {
  auto value = GetVariable(name);
  return value && !value->empty() ? *value : defaultValue;
}

int Settings::GetVariableInt(const std::string& name, int defaultValue) const {
  auto value = GetVariable(name);
  if (!value) return defaultValue;
  return SettingsNumber::ParseInt(*value).value_or(defaultValue);
}

float Settings::GetVariableFloat(const std::string& name, float defaultValue) const {
  auto value = GetVariable(name);
  if (!value) return defaultValue;
  return SettingsNumber::ParseFloat(*value).value_or(defaultValue);
}

// ---- Build data ----

bool Settings::HasBuildFlag(const std::string& flagName) const {
  const Zentor::BuildProfile* bp = buildProfile.get();
  return bp && std::find(bp->flags.begin(), bp->flags.end(), flagName) != bp->flags.end();
}

std::string Settings::GetAppVersion() const { return coreSettings ? coreSettings->appVersion : std::string(); }

std::string Settings::GetAppID() const { return coreSettings ? coreSettings->appID : std::string(); }

TargetStore Settings::GetTargetStore() const { return buildProfile ? buildProfile->target : TargetStore::Other; }

bool Settings::IsFirebaseEnabled() const { return ZtApi::IsFirebaseReady(); }

DeviceType Settings::GetDeviceType() {
  const services::Device& device = services::Device::Current();
  return DetectDeviceType(device.Model(), device.UiModeType(), device.DeviceType());
}

DeviceType Settings::DetectDeviceType(const std::string& model, int uiModeType, services::EngineDeviceType engineType) {
  // Both parts must match: a model text "Amazon AFTX" gives TV, while "AFTX" alone goes on to the
  // checks below.
  if (!model.empty() && Contains(model, "Amazon") && (Contains(model, "AFT") || Contains(model, "KFSLWI")))
    return DeviceType::TV;
  // Comes before the engine's type, so a television that the engine reports as Handheld still
  // counts as TV.
  if (uiModeType == services::Device::kUiModeTelevision) return DeviceType::TV;
  switch (engineType) {
    case services::EngineDeviceType::Handheld: return DeviceType::Handheld;
    case services::EngineDeviceType::Console: return DeviceType::Console;
    case services::EngineDeviceType::Desktop: return DeviceType::Desktop;
    case services::EngineDeviceType::Unknown: break;
  }
  return DeviceType::Unknown;
}

// ---- Loading ----

void Settings::LoadSettings(std::function<void()> done) {
  coreSettings = engine::Ref<Zentor::CoreSettings>(Zentor::CoreSettings::Load());
  if (!coreSettings) {
    engine::Log::Error("CoreSettings NOT found!");
    return;
  }
  buildProfile = engine::Ref<Zentor::BuildProfile>(ProfileSelector::Current(coreSettings.get()));
  if (!buildProfile) {
    engine::Log::Error("No BuildProfile is set!");
    return;
  }
  // Read once: the dependency check may answer on its thread between the two uses below.
  const bool remote = ZtApi::IsFirebaseReady();
  // Held until the remote fetch ends or start-up stops waiting for it; an empty callback still
  // marks the wait.
  remoteDone_ = done ? std::move(done) : [] {};
  // The step waits for the end of a frame before it changes any setting, so the defaults and the
  // first ApplyToProfile below are in place before remote values join in.
  if (remote) StartCoroutine(RemoteConfigStep(), "RemoteConfigStep");
  // The defaults outlive this object, so a later Settings object in the same process reuses them
  // instead of merging again.
  if (State().defaultSettings.empty()) FillDefaults();
  ApplyToProfile();
  // Comes after ApplyToProfile so that the callback finds the profile already filled.
  if (!remote) FinishRemoteWait();
}

void Settings::FillDefaults() {
  auto& defaults = State().defaultSettings;
  // The two loops treat duplicates differently: emplace keeps the first shared value, while the
  // assignment lets the last profile value win. Shared x=1 and x=2 followed by profile x=3 leave 1
  // after this loop and 3 after the next.
  for (const auto& v : coreSettings->defaultSharedVariables) defaults.emplace(v.name, v.value);
  for (const auto& v : buildProfile->defaultVariables) defaults[v.name] = v.value;
}

engine::Routine Settings::RemoteConfigStep() {
  auto fetch = services::RemoteConfig::Current().FetchAndActivate();
  co_await engine::EndOfFrame{};
  while (!fetch->ended()) co_await engine::EndOfFrame{};
  // The switch and the key list are set with no wait between them, so other coroutines don't run
  // while the list is half filled. The fetch's result is not examined; the keys listed afterwards
  // decide what the remote layer answers.
  haveFirebaseSettings = true;
  for (const auto& key : services::RemoteConfig::Current().Keys()) firebaseKeys[key] = true;
  engine::Log::Info("========================== Firebase Remote Done");
  co_await engine::EndOfFrame{};
  // The profile was applied before the remote values arrived; apply it again so that they
  // reach it even when start-up has already ended.
  ApplyToProfile();
  FinishRemoteWait();
}

void Settings::StopWaitingForRemote() {
  // Also keeps the warning out of the log when the callback has already run or no wait was begun.
  if (!remoteDone_) return;
  engine::Log::Warning(
      "[zen-tor] remote configuration has not answered within the start-up time-out: going on without it");
  FinishRemoteWait();
}

void Settings::FinishRemoteWait() {
  if (!remoteDone_) return;
  // The callback is taken out and the member cleared before the call, so a callback that re-enters
  // finds no wait. The explicit null matters because a moved-from std::function may still hold
  // something. If the time-out comes first and the fetch ends later, the second call stops at the
  // check above.
  auto done = std::move(remoteDone_);
  remoteDone_ = nullptr;
  ApplyUserSegment();
  done();
}

void Settings::ApplyUserSegment() { StartCoroutine(UserSegmentStep(), "UserSegmentStep"); }

engine::Routine Settings::UserSegmentStep() {
  while (ZtApi::IsInitializing()) co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  ABHelper::Init();
}

// ---- Copying settings into the profile ----

void Settings::ApplyToProfile() {
  // Safe to repeat: a key that no layer has leaves its field as it was, and a key that is present
  // overwrites it.
  Zentor::BuildProfile* bp = buildProfile.get();
  if (!bp) return;

  // An empty value is copied too, so a setting can blank out an id that the profile asset carries.
  auto text = [this](const char* key, std::optional<std::string>& field) {
    if (auto v = GetVariable(key)) field = *v;
  };
  // Unlike text, an empty or unparsable number is skipped and the profile keeps its own figure.
  auto number = [this](const char* key, auto&& store) {
    if (auto v = GetVariable(key); v && !v->empty())
      if (auto f = SettingsNumber::ParseFloat(*v)) store(*f);
  };
  // Present and anything but exactly "false" (empty included) is true.
  auto flag = [this](const char* key, bool& field) {
    // The comparison is exact: "False" and "0" both turn the flag on.
    if (auto v = GetVariable(key)) field = *v != "false";
  };

  number("zt_ads_cooldown", [bp](float f) { bp->adCooldownTime = f; });
  number("zt_ads_startcooldown", [bp](float f) { bp->adStartCooldownTime = f; });
  text("zt_ads_pubnative", bp->pubnativeID);
  number("zt_ads_pubnativeweight", [bp](float f) { bp->pubnativeWeight = SettingsNumber::SaturatingInt(f); });
  // The address goes to the process-wide state rather than the profile. A refused or empty one
  // leaves an earlier accepted address in force.
  if (auto v = GetVariable("zt_ads_nativeserver"); v && !v->empty()) {
    if (Internal::SettingsUrlRules::IsAllowedNativeAdServer(*v))
      State().nativeAdServerURL = *v;
    else
      engine::Log::Warning("[zen-tor] zt_ads_nativeserver ignored: not an https address of the native-ad service");
  }
  flag("zt_ads_rwdgivescooldown", bp->rewardedGivesCooldown);
  if (auto v = GetVariable("zt_ads_priority")) bp->adsPriority = *v;
  text("zt_ads_applovinkey", bp->appLovinKey);
  text("zt_ads_gmg", bp->getMoreLink);
  text("zt_appleappid", bp->appleAppId);
  text("zt_ads_vungleappid", bp->vungleAppID);
  if (auto v = GetVariable("zt_ads_vunglerewardamount"); v && !v->empty())
    if (auto i = SettingsNumber::ParseInt(*v)) bp->vungleRewardAmount = *i;
  flag("zt_ads_vrgivescooldown", bp->vrGivesCooldown);
  flag("zt_ads_vrusecooldown", bp->vrUseCooldown);
  text("zt_vr_defaultdevice", bp->defaultVRDevice);
  text("zt_ads_vireid", bp->vireID);
  text("zt_ads_gvrid", bp->googleVRAdsID);
  text("zt_ads_omniplacement", bp->omnivirtPlacement);
  text("zt_ads_omnibillboard", bp->omnivirtBillboard);
  text("zt_ads_anzu", bp->anzuAppKey);
}

KIVRA_REGISTER_COMPONENT(Settings, engine::Behaviour) {
  type.Method("ApplyToProfile", &Settings::ApplyToProfile)
      .Method("HasBuildFlag", &Settings::HasBuildFlag)
      .Method("GetAppVersion", &Settings::GetAppVersion)
      .Method("GetAppID", &Settings::GetAppID);
}

}  // namespace Zentor
