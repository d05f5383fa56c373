#pragma once
// The framework's ad service on "[ads]", reached as ZtApi::Ads. On "SystemInit" it builds its
// three provider lists — VR ads (empty in this build), interstitials ("[max]" then "[poki]",
// ordered by the profile's adsPriority) and rewarded videos ("[max]" then "[poki]") — and
// starts every provider's initialisation, counting each provider's first answer.
//
// It caches ads through the task queue as a provider waterfall, keeps the interstitial
// cooldown in real time, shows ads with their impression events, pays rewards through
// OnReward, opens the more-games link and sends scene changes through the experience-ad scene.
// "Now" is the engine's real time since start, in seconds.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/messaging/Event.h"
#include "engine/routines/Routine.h"
#include "framework/core/IAdsService.h"
#include "framework/core/SystemInitRecord.h"
#include "framework/settings/BuildProfile.h"
#include "monetization/ads/PrepareExperienceAdMode.h"

namespace Zentor {

class Settings;
class AdProviderBase;
class AudioAdsManager;

class Ads : public engine::Behaviour, public IAdsService {
 public:
  using ProviderList = std::vector<engine::Ref<AdProviderBase>>;

  static constexpr float CACHE_CALL_COOLDOWN = 5.0f;
  static constexpr const char* pq_ad_interstitial = "zqv.ad.interstitial";
  static constexpr const char* pq_ad_rewarded = "zqv.ad.rewarded";
  static constexpr int pq_maxWait = 20;
  static constexpr float kWaterfallPoll = 0.2f;

  engine::Event<int> OnReward;
  float last_cache_call_interstitial = 0;
  float last_cache_call_rwd = 0;
  float last_cache_call_vr = 0;
  engine::Ref<BuildProfile> _bp;
  float lastAdTime = 0;
  ProviderList adProviders;
  ProviderList adProvidersRwdVideo;
  ProviderList adProvidersVR;
  int doneCountVR = 0;
  int doneCountInt = 0;
  int doneCountRwd = 0;
  engine::Ref<AudioAdsManager> _audioAds;

  // The framework's ad service; none while start-up has not created it.
  static Ads* Current();

  // True while a full-screen ad (interstitial or rewarded) is on screen; written by providers.
  static bool isAdInterstitialActive();
  static void SetAdInterstitialActive(bool active);
  // A provider's full-screen ad failed to show: clears the on-screen flag and counts it.
  static void NoteAdDisplayFailed();
  // How often a full-screen ad came on screen, and failed to, in this process.
  static int adDisplayedCount();
  static int adDisplayFailedCount();

  // ---- Set-up ----
  // Message from the framework object, with its settings object.
  void SystemInit(Settings* settings);
  void InitIntegrations(Settings* settings);
  static void OrderProviders(const std::string& prio, ProviderList& provs);
  static void SwapProvider(ProviderList& list, const std::string& origP, const std::string& newP);
  // Every list has had one answer per provider. Logs the counts (VR;interstitial;rewarded).
  bool AreAdsInitialized() override;

  // ---- Queries (skipping unavailable providers) ----
  bool HasAd() override;
  bool IsLoadingAd() override;
  std::string GetCachedAdProvider();
  bool HasRewardedVideo() override;
  bool IsLoadingRewardedVideo();
  bool CanShowRewardedVideo() { return HasRewardedVideo(); }
  bool HasVRAd();
  bool IsLoadingVRAd();
  bool HasVRAdMonoscopicSupport();
  bool IsAdActive() override { return isAdInterstitialActive(); }

  // ---- Caching ----
  void CacheAd();
  // Message from the start-up routine: cache the start-up interstitial.
  void CacheAdStartUp();
  void CacheRewardedVideo();
  void CacheVRAd();
  // Repeats CacheAd every intervalTime seconds of game time (0 or less: 0.1 s) until an ad is
  // cached or loading, at most `retries` times (0 or less: no limit).
  engine::Routine CacheAdWithRetry(int retries, float intervalTime);

  // ---- Cooldown ----
  bool CanShowAd();
  bool CanShowVRAd();
  bool IsWaitingCooldown();
  float GetRemainingCooldown();
  float GetCooldownConfig();
  float GetStartCooldownConfig();
  void IssueAdCooldown();

  // ---- Showing ----
  void ShowAd(bool useCooldown);
  void ShowRewardedVideo();
  void ShowVRAd(bool useCooldown);
  void ShowVRAdMonoscopic(bool useCooldown);
  void RewardUser(int amount);
  bool HasGetMoreGames() override;
  void ShowGetMoreGames();

  // ---- Experience ads ----
  bool SupportsExperienceAds();
  void LoadExperienceAd(const std::string& sceneAfterAd, bool useCooldown);
  void LoadExperienceAdAsync(const std::string& sceneAfterAd, bool useCooldown);
  void PrepareExperienceAd(PrepareExperienceAdMode mode);
  // The ad-aware scene change of AdService::LoadScene, for callers that reach the ad service
  // only as the framework's IAdsService.
  void LoadScene(const std::string& sceneName, bool useCooldown) override;

  // ---- Audio-logo ads ----
  // The audio-ad manager, made on the first call as the root object "[audioAds]" when the build
  // profile has an audio-ad key; none without one.
  AudioAdsManager* InitAudioAd();
  bool IsAudioAdAvailable();
  // Both do nothing when there is no manager.
  void ShowAudioAd();
  void CloseAudioAd();

  // ---- Held answers for tools and tests of the framework's start-up ----
  void SetInitialized(std::optional<bool> answer) { initializedAnswer_ = answer; }
  void SetLoadingAd(std::optional<bool> answer) { loadingAnswer_ = answer; }
  int cacheAdStartUpCount() const { return cacheStartUps_; }
  const SystemInitRecord& systemInit() const { return systemInit_; }

 private:
  // Shows the first VR provider's ad under the VR cooldown, with its impression event.
  void ShowFirstVRAd(bool available, bool useCooldown, const std::function<void(AdProviderBase&)>& show);
  void LoadExperience(const std::string& sceneAfterAd, bool useCooldown, bool async);
  float Now() const;
  bool VrCooldownBlocks(bool useCooldown);

  SystemInitRecord systemInit_;
  bool integrated_ = false;
  int cacheStartUps_ = 0;
  std::optional<bool> initializedAnswer_;
  std::optional<bool> loadingAnswer_;
};

}  // namespace Zentor
