#pragma once
// The configuration of one build of the app (one edition for one store): store, VR kind, build
// flags, online settings URL, ad network ids and switches, input and gaze options, default
// setting values. Authored as a resource ({"type": "BuildProfile", ...}); its asset name,
// lower-cased, is the profile name that online settings filters and analytics use.
//
// Strings that may be "none" are optional; the signing secrets of the build are not part of
// the runtime profile.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Sprite.h"
#include "framework/settings/DefaultLocalVariable.h"
#include "framework/settings/TargetAppstore.h"
#include "framework/settings/TargetStore.h"
#include "framework/vr/VRRuntime.h"

namespace Zentor {

class BuildProfile : public engine::ScriptableObject {
 public:
  using Text = std::optional<std::string>;

  TargetStore target = TargetStore::Unknown;
  TargetAppstore targetAppstore = TargetAppstore::Unknown;
  VRRuntime vr = VRRuntime::None;
  Text bundleIdentifier;
  Text appleAppId;
  bool devMode = false;
  bool onlineSettings = false;
  std::string onlineSettingsURL;
  bool pokiAutoFinishLoading = true;
  bool gameAnalytics = false;
  float adCooldownTime = 0;
  float adStartCooldownTime = 0;
  bool rewardedGivesCooldown = true;
  bool vrUseCooldown = false;
  bool vrGivesCooldown = true;
  Text promoSdkApiKey;
  Text promoSdkAppId;
  Text storeTag;
  Text admobAppID;
  Text admobPlacementID;
  Text admobRwdPlacementID;
  Text admobRiPlacementID;
  Text admobOpenPlacementID;
  bool autoShowOpenAds = true;
  Text appLovingSdkKey;
  Text maxPlacementId;
  Text maxRwdPlacementId;
  Text odeeoApiKey;
  int odeeoPosition = 3;  // the audio-logo ad service's logo position code: centre-left
  Text omnivirtPlacement;
  Text omnivirtBillboard;
  Text oneAudience;
  Text facebookAppId;
  Text anzuAppKey;
  bool editorTestAdMixNonVR = false;
  Text vungleAppID;
  int vungleRewardAmount = 100;
  Text appLovinKey;
  Text greedyAppId;
  Text greedyTileId;
  Text greedyBillboardId;
  Text greedyBadgeId;
  Text greedyExtraIds;
  Text googleVRAdsID;
  Text assetBundleServerURL;
  int64_t cacheWithVersion = 1;
  bool editorClearCache = false;
  Text pubnativeID;
  int pubnativeWeight = 0;
  Text vireID;
  bool enableExperienceAds = false;
  engine::Color fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
  Text custom360Background;
  int backgroundTiling = 1;
  std::string adsPriority;
  Text getMoreLink;
  bool enablePlayServices = false;
  Text defaultVRDevice;
  bool enableVRAtStart = true;
  Text osigPath;
  bool useEnableHeadtracking = true;
  bool useAccelerometerNoGyro = true;
  bool initNotificationsOnStart = false;
  int minimumSdkLevel = -1;
  int codeVersionIncrease = 0;
  bool androidTarget22 = true;
  bool customizePluginSetup = false;
  Text androidPluginSetup;
  bool customizeManifest = false;
  Text manifestAppSection;
  Text manifestSection;
  std::string daydreamEmulatorIP;
  bool disableGameInput = false;
  bool enableFallbackController = true;
  bool autoPatchEventSystem = true;
  bool inputVRGaze = true;
  bool gazeTimedSelect = true;
  float gazeTime = 2;
  bool gazeSelectDisabledOnController = true;
  std::vector<std::string> flags;
  std::string userCentricsSettingsID = "Kv7rX2mQ9tLpZ4";
  std::vector<DefaultLocalVariable> defaultVariables;
  std::map<std::string, bool> scenesExcludedTmp;
  std::vector<std::string> scenesExcluded;
  bool rebrandingEnabled = false;
  Text appName;
  engine::Ref<engine::Sprite> icon;
  Text styleFolder;
};

}  // namespace Zentor
