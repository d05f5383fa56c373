#pragma once
// The settings object on the framework's "[settings]" child: loads the core settings asset and
// the build profile, fetches the remote configuration when the analytics platform is ready, and
// answers every tunable through one layered lookup: remote configuration (only for the keys it
// listed), then the online settings file, then the defaults (the profile's over the shared
// ones). With an A/B group g, "g_" + name is looked up first. Names compare exactly.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/settings/BuildProfile.h"
#include "framework/settings/CoreSettings.h"
#include "framework/settings/DeviceType.h"
#include "framework/settings/TargetStore.h"
#include "services/device/EngineDeviceType.h"

namespace Zentor {

class Settings : public engine::Behaviour {
 public:
  bool haveFirebaseSettings = false;
  std::map<std::string, bool> firebaseKeys;
  engine::Ref<Zentor::CoreSettings> coreSettings;
  engine::Ref<Zentor::BuildProfile> buildProfile;

  Zentor::CoreSettings* CoreSettings() const { return coreSettings.get(); }
  Zentor::BuildProfile* BuildProfile() const { return buildProfile.get(); }

  // The value, or none when no layer has the name; an empty value counts as present.
  std::optional<std::string> GetVariable(const std::string& name) const;
  // The value, or the default when it is none or empty.
  std::string GetVariable(const std::string& name, const std::string& defaultValue) const;
  // The value as a number; the default when it is none, empty or not a number.
  int GetVariableInt(const std::string& name, int defaultValue) const;
  float GetVariableFloat(const std::string& name, float defaultValue) const;

  // The build profile's flags contain the name exactly; false without a profile.
  bool HasBuildFlag(const std::string& flagName) const;
  // The core settings' version text and app id; "" without the asset.
  std::string GetAppVersion() const;
  std::string GetAppID() const;
  std::string GetReferrer() const { return ""; }
  // The profile's store; Other without a profile.
  TargetStore GetTargetStore() const;
  bool IsFirebaseEnabled() const;

  // The device type, detected anew on each call from the device.
  static DeviceType GetDeviceType();
  // The rule itself: an Amazon TV model, Android's television UI mode, else the engine's type.
  static DeviceType DetectDeviceType(const std::string& model, int uiModeType, services::EngineDeviceType engineType);

  // Loads the assets and the layers; `done` runs at once, or after the remote fetch ended, or
  // when the start-up budget is spent first (StopWaitingForRemote). It never runs when the core
  // settings asset or the build profile is missing.
  void LoadSettings(std::function<void()> done);
  // Start-up's budget is spent and the remote fetch has not ended: carry on with the lower
  // layers now (the user-segment step starts and `done` runs); the remote layer is switched on
  // and applied to the profile if the fetch ends later. Does nothing when `done` has run.
  void StopWaitingForRemote();
  // `done` is held until the remote fetch ends or start-up stops waiting for it.
  bool IsWaitingForRemote() const { return static_cast<bool>(remoteDone_); }
  // Copies the ad and VR tunables from the settings into the build profile in memory.
  void ApplyToProfile();
  // Picks the A/B group once start-up is over.
  void ApplyUserSegment();

  // The process's layers.
  static std::map<std::string, std::string>& onlineSettings();
  static std::map<std::string, std::string>& defaultSettings();
  // The native-ad service's server chosen by "zt_ads_nativeserver"; none when not set.
  static std::optional<std::string> nativeAdServerURL();

 private:
  // One name through the layers, without the A/B prefix.
  std::optional<std::string> LookUpLayers(const std::string& name) const;
  void FillDefaults();
  engine::Routine RemoteConfigStep();
  // Runs the held `done` once, after starting the user-segment step.
  void FinishRemoteWait();

  std::function<void()> remoteDone_;
  engine::Routine UserSegmentStep();
};

}  // namespace Zentor
