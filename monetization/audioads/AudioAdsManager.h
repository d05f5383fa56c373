#pragma once
// The audio-logo ad manager on its own root object "[audioAds]", made by the ad service on the
// first audio-ad call (Ads::InitAudioAd). When its scene starts it keeps its object across
// loads (when audio ads are on), waits in half-second steps of real time for the framework's
// initialisation and for the user's answer on the basic consent, then initialises the audio-ad
// service. Once the service is ready it waits a frame and a third of a second, hands the service
// the user's consent to personalised ads, and makes the audio-logo ad unit at `position`. Each
// impression's revenue goes to analytics ("ad_impression" and "ad_value", value = revenue / 1000).
//
// The setting "audioAds_mode" ("live" by default) switches it: "test" uses the service's test
// key (resource "Settings/AudioAds") even without an API key; any other value but "live" turns
// audio ads off. A service that refuses to initialise is reported as "playOn_init_exception".
//
// The public ad facade (ztAds) reaches the manager as its IAudioAdManager, through the source
// registered next to this class: the ad service's manager, made on first use (Ads::InitAudioAd).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "monetization/analytics/AdUserLevelData.h"
#include "monetization/facade/IAudioAdManager.h"
#include "services/audioads/AudioAdUnit.h"

namespace Zentor {

class AudioAdsManager : public engine::Behaviour, public ZT::Ads::API::IAudioAdManager {
 public:
  static constexpr const char* kObjectName = "[audioAds]";
  static constexpr const char* kModeKey = "audioAds_mode";
  static constexpr float kWaitStep = 0.5f;      // real seconds between the checks for start-up and consent
  static constexpr float kSettleDelay = 0.33f;  // real seconds after the service is ready
  static constexpr int kLogoSize = 70;

  services::AudioLogoPosition position = services::AudioLogoPosition::CenterLeft;
  std::string apiKey;
  std::string iosAppId;
  // Raised once the ad unit exists (nobody sets it in this app).
  std::function<void()> onInitialized;
  std::shared_ptr<services::AudioAdUnit> adUnit;
  AdUserLevelData _adUserLevelData;

  // The ad unit exists and has an ad to play.
  bool IsAvailable() override;
  // Plays the ad when one is available.
  void ShowAd() override;
  // Ends a playing ad when the unit exists.
  void CloseAd() override;
  bool CheckEnabled() const;
  bool CheckTestMode() const;
  void Initialize();
  void CreateAd();

  // Where the manager is on its way: "waiting", "initialising", "ready", "off" or "failed".
  const std::string& stage() const { return stage_; }
  bool hasAdUnit() const { return adUnit != nullptr; }
  // The value ("amount") of the last impression reported; 0 before the first.
  double lastImpressionValue() const { return _adUserLevelData.amount; }

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine InitializationFinished();
  void OnImpression(const services::AudioImpressionData& data);
  void DropUnitListeners();

  std::string stage_ = "waiting";
  int initToken_ = 0;
  int impressionToken_ = 0;
};

}  // namespace Zentor
