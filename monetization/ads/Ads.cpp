/*
 * Keeps an ordered provider list for each ad kind (interstitial, rewarded, VR) and caches, shows
 * and reports on ads through them. SystemInit comes first: it keeps the build profile and has
 * InitIntegrations build the lists. Caching runs Waterfall over a list, and showing takes the
 * first available provider that has an ad, so list order is priority. The kinds share one time
 * stamp, lastAdTime, from which the cooldown is reckoned. Without a build profile the cooldowns
 * are zero, and experience ads, audio ads and the link to more games are off.
 */
#include "monetization/ads/Ads.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/util/AsciiText.h"
#include "framework/core/ZtApi.h"
#include "framework/privacy/ztPrivacy.h"
#include "framework/settings/Settings.h"
#include "framework/tasks/PQ.h"
#include "monetization/ads/AdProviderBase.h"
#include "monetization/ads/MaxAdsProvider.h"
#include "monetization/ads/MaxRwdAdsProvider.h"
#include "monetization/ads/PokiAdsProvider.h"
#include "monetization/ads/PokiRewardedAdsProvider.h"
#include "monetization/adservice/AdService.h"
#include "monetization/adservice/ExperienceAdSceneManager.h"
#include "monetization/analytics/Analytics.h"
#include "monetization/audioads/AudioAdsManager.h"
#include "services/admediation/AdMediation.h"
#include "services/device/Links.h"

namespace Zentor {

namespace {

// Held outside the Ads component, so the static accessors work whether or not an instance exists.
struct AdsStatics {
  bool isAdInterstitialActive = false;
  int displayed = 0;
  int displayFailed = 0;
};
AdsStatics& Statics() { return engine::Static<AdsStatics>(); }

constexpr const char* kWaitCooldown = "[zen-tor] wait ad cooldown";

template <class T>
T* CreateProvider(engine::GameObject* parent, const char* name) {
  engine::GameObject* go = engine::GameObject::Create(std::string("[") + name + "]", parent);
  return go->AddComponent<T>();
}

// Providers that are gone or unavailable do not count, and an empty list gives false.
// InitIntegrations leaves the VR list empty, so the VR queries answer false as long as nothing
// else fills it.
template <class F>
bool Any(const Ads::ProviderList& list, F&& test) {
  for (const auto& ref : list)
    if (AdProviderBase* p = ref.get(); p && p->IsAvailable() && test(*p)) return true;
  return false;
}

// Filters as Any does, so it finds a provider whenever the matching Has query has just said yes.
AdProviderBase* FirstWithAd(const Ads::ProviderList& list) {
  for (const auto& ref : list)
    if (AdProviderBase* p = ref.get(); p && p->IsAvailable() && p->HasAd()) return p;
  return nullptr;
}

bool HasOrLoads(AdProviderBase& p) { return p.HasAd() || p.IsLoadingAd(); }

// Asks each available provider in turn for an ad and waits, in game time, while it loads; ends
// at the first provider that has one. The start-up variant takes only providers meant for the
// start-up ad and logs its steps.
engine::Routine Waterfall(Ads::ProviderList providers, bool startUp) {
  if (startUp) engine::Log::Info("================== start cache");
  for (const auto& ref : providers) {
    AdProviderBase* p = ref.get();
    if (!p || !p->IsAvailable()) continue;
    if (startUp && !p->UseForStartAd()) continue;
    p->CacheAd();
    if (startUp) engine::Log::Info("================== cacheAd (called)");
    while (ref && ref->IsLoadingAd()) co_await engine::WaitForSeconds(Ads::kWaterfallPoll);
    // The handle is read here and not `p`, because the provider may be destroyed during the wait
    // and leave `p` dangling. A provider that ended without an ad lets the loop go on to the next.
    if (ref && ref->HasAd()) {
      if (startUp) engine::Log::Info("================== cache has ad");
      co_return;
    }
  }
}

}  // namespace

// ---- Process state ----

Ads* Ads::Current() { return dynamic_cast<Ads*>(ZtApi::Ads()); }

bool Ads::isAdInterstitialActive() { return Statics().isAdInterstitialActive; }

void Ads::SetAdInterstitialActive(bool active) {
  AdsStatics& s = Statics();
  s.isAdInterstitialActive = active;
  // Each call with true counts as one display, even if the flag was already set; a call with false
  // only clears the flag.
  if (active) ++s.displayed;
}

void Ads::NoteAdDisplayFailed() {
  AdsStatics& s = Statics();
  // A failed display must not leave the interstitial marked as active.
  s.isAdInterstitialActive = false;
  ++s.displayFailed;
}

int Ads::adDisplayedCount() { return Statics().displayed; }
int Ads::adDisplayFailedCount() { return Statics().displayFailed; }

// Real time, so the cooldowns keep running while game time is stopped or slowed.
float Ads::Now() const { return engine::Time::realtimeSinceStartup(); }

// ---- Set-up ----

void Ads::SystemInit(Settings* settings) {
  systemInit_.Record(gameObject(), settings);
  _bp = engine::Ref<BuildProfile>(settings ? settings->BuildProfile() : nullptr);
  InitIntegrations(settings);
}

void Ads::InitIntegrations(Settings* settings) {
  // The lists are built once for the process; a repeated message changes nothing.
  if (integrated_) return;
  integrated_ = true;

  // The user's consent reaches the ad network before any provider initialises, and again on
  // every change: personalised ads only with the consent given, never on a refusal.
  using ZT::Privacy::API::ztPrivacy;
  services::AdMediation::Current().SetHasUserConsent(ztPrivacy::AllowsPersonalisedAds());
  // The listener captures nothing and looks up the current service when it runs, so it outlives
  // this component and reaches a service installed later.
  ztPrivacy::OnConsentChanged().Subscribe([](const std::string&) {
    services::AdMediation::Current().SetHasUserConsent(ztPrivacy::AllowsPersonalisedAds());
  });

  adProvidersVR.clear();
  adProviders = {engine::Ref<AdProviderBase>(CreateProvider<MaxAdsProvider>(gameObject(), "max")),
                 engine::Ref<AdProviderBase>(CreateProvider<PokiAdsProvider>(gameObject(), "poki"))};
  // The profile's order applies to the interstitial list only; the rewarded list keeps the order
  // written below.
  if (BuildProfile* bp = _bp.get(); bp && !bp->adsPriority.empty()) OrderProviders(bp->adsPriority, adProviders);
  adProvidersRwdVideo = {engine::Ref<AdProviderBase>(CreateProvider<MaxRwdAdsProvider>(gameObject(), "max")),
                         engine::Ref<AdProviderBase>(CreateProvider<PokiRewardedAdsProvider>(gameObject(), "poki"))};

  // Each provider's first answer counts, whatever it says; a second one is ignored.
  engine::Ref<Ads> self(this);
  auto answer = [self](int Ads::*count) {
    // Each call of `answer` makes a flag of its own, and the shared pointer lets copies of the
    // callback see the same one. If one of two providers answers twice, the count goes to 1 and
    // not 2, so AreAdsInitialized cannot take it for both.
    auto answered = std::make_shared<bool>(false);
    return [self, count, answered](bool) {
      if (*answered) return;
      *answered = true;
      if (Ads* ads = self.get()) ++(ads->*count);
    };
  };
  // The loops walk copies, so an Init that calls back into this object and changes a list cannot
  // invalidate them.
  const ProviderList vr = adProvidersVR, interstitials = adProviders, rewarded = adProvidersRwdVideo;
  for (const auto& p : vr)
    if (p) p->Init(settings, false, answer(&Ads::doneCountVR));
  for (const auto& p : interstitials)
    if (p) p->Init(settings, false, answer(&Ads::doneCountInt));
  for (const auto& p : rewarded)
    if (p) p->Init(settings, true, answer(&Ads::doneCountRwd));
}

// Puts the providers in the order of the names, separated by semicolons, by swapping slot by slot.
// With providers named max and poki in that order, "poki;max" swaps them at slot 0 and finds slot
// 1 already right. A name no provider has leaves its slot alone, and spaces are not trimmed, so
// "poki; max" does not match max. Names beyond the length of the list are ignored.
void Ads::OrderProviders(const std::string& prio, ProviderList& provs) {
  std::vector<std::string> names;
  size_t start = 0;
  while (true) {
    const size_t sep = prio.find(';', start);
    names.push_back(prio.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
    // The part after the last semicolon has been added by now, so a string without one yields a
    // single name.
    if (sep == std::string::npos) break;
    start = sep + 1;
  }
  for (size_t i = 0; i < names.size() && i < provs.size(); ++i) {
    const std::string current = provs[i] ? provs[i]->GetName() : "";
    if (names[i] != current) SwapProvider(provs, current, names[i]);
  }
}

// Swaps only when both names are found; otherwise the list stays as it is. Only the arguments are
// lowercased, so a provider is found just when its own name is in lower case. If both names differ
// only in case, the two positions are equal and the swap changes nothing.
void Ads::SwapProvider(ProviderList& list, const std::string& origP, const std::string& newP) {
  if (origP == newP) return;
  const std::string origLower = engine::AsciiText::ToLower(origP);
  const std::string newLower = engine::AsciiText::ToLower(newP);
  int origAt = -1, newAt = -1;
  for (size_t j = 0; j < list.size(); ++j) {
    const std::string name = list[j] ? list[j]->GetName() : "";
    if (name == newLower) newAt = static_cast<int>(j);
    if (name == origLower) origAt = static_cast<int>(j);
  }
  if (origAt >= 0 && newAt >= 0) std::swap(list[origAt], list[newAt]);
}

bool Ads::AreAdsInitialized() {
  engine::Log::Info(std::to_string(doneCountVR) + ";" + std::to_string(doneCountInt) + ";" +
                    std::to_string(doneCountRwd));
  // Every provider in the lists must have answered: with no VR, two interstitial and two rewarded
  // providers the counts have to be 0, 2 and 2. A provider that never answers its Init, as the
  // base version does not, keeps this false.
  const bool all = doneCountVR == static_cast<int>(adProvidersVR.size()) &&
                   doneCountInt == static_cast<int>(adProviders.size()) &&
                   doneCountRwd == static_cast<int>(adProvidersRwdVideo.size());
  // A set initializedAnswer_ overrides the counts. integrated_ is needed because before the lists
  // are built, counts of zero would match their empty sizes.
  return initializedAnswer_.value_or(integrated_ && all);
}

// ---- Queries ----

bool Ads::HasAd() {
  return Any(adProviders, [](AdProviderBase& p) { return p.HasAd(); });
}

bool Ads::IsLoadingAd() {
  // A set answer takes the place of asking the providers, and so also steers CacheAdWithRetry,
  // which goes through this query.
  if (loadingAnswer_) return *loadingAnswer_;
  return Any(adProviders, [](AdProviderBase& p) { return p.IsLoadingAd(); });
}

std::string Ads::GetCachedAdProvider() {
  AdProviderBase* p = FirstWithAd(adProviders);
  return p ? p->GetName() : "";
}

bool Ads::HasRewardedVideo() {
  return Any(adProvidersRwdVideo, [](AdProviderBase& p) { return p.HasAd(); });
}

bool Ads::IsLoadingRewardedVideo() {
  return Any(adProvidersRwdVideo, [](AdProviderBase& p) { return p.IsLoadingAd(); });
}

bool Ads::HasVRAd() {
  return Any(adProvidersVR, [](AdProviderBase& p) { return p.HasAd(); });
}

bool Ads::IsLoadingVRAd() {
  return Any(adProvidersVR, [](AdProviderBase& p) { return p.IsLoadingAd(); });
}

bool Ads::HasVRAdMonoscopicSupport() {
  return Any(adProvidersVR,
             [](AdProviderBase& p) { return p.HasAd() && p.SupportsEx(AdProviderBase::ADSUPPORTEX::VRMonoscopic); });
}

// ---- Caching ----

void Ads::CacheAd() {
  const float now = Now();
  // A stamp of zero means no call yet, so the first one passes.
  if (last_cache_call_interstitial > 0 && now < last_cache_call_interstitial + CACHE_CALL_COOLDOWN) return;
  if (PQ::HasTask(pq_ad_interstitial)) return;
  if (Any(adProviders, HasOrLoads)) return;
  // Stamped only when a task is really queued, so calls turned away above do not prolong the wait.
  last_cache_call_interstitial = now;
  PQ::AddTask(pq_ad_interstitial, Waterfall(adProviders, false), TaskPriority::Medium, nullptr, nullptr, pq_maxWait);
}

// Unlike CacheAd it neither checks nor sets the call cooldown, so a CacheAd soon afterwards is not
// held back by it. Both use the same task name, which keeps the two from being queued side by
// side.
void Ads::CacheAdStartUp() {
  ++cacheStartUps_;
  // Only providers meant for the start-up ad count here, matching those Waterfall asks when
  // startUp is true.
  if (Any(adProviders, [](AdProviderBase& p) { return p.UseForStartAd() && HasOrLoads(p); })) return;
  if (!PQ::HasTask(pq_ad_interstitial))
    PQ::AddTask(pq_ad_interstitial, Waterfall(adProviders, true), TaskPriority::Low, nullptr, nullptr, pq_maxWait);
}

void Ads::CacheRewardedVideo() {
  const float now = Now();
  if (last_cache_call_rwd > 0 && now < last_cache_call_rwd + CACHE_CALL_COOLDOWN) return;
  // The task name and time stamp are separate from the interstitial ones, so the two kinds can be
  // cached independently.
  if (PQ::HasTask(pq_ad_rewarded)) return;
  if (Any(adProvidersRwdVideo, HasOrLoads)) return;
  last_cache_call_rwd = now;
  PQ::AddTask(pq_ad_rewarded, Waterfall(adProvidersRwdVideo, false), TaskPriority::Low, nullptr, nullptr, pq_maxWait);
}

void Ads::CacheVRAd() {
  const float now = Now();
  if (last_cache_call_vr > 0 && now < last_cache_call_vr + CACHE_CALL_COOLDOWN) return;
  if (Any(adProvidersVR, HasOrLoads)) return;
  last_cache_call_vr = now;
  // Runs as a coroutine of this component and not as a queue task, so there is no task to look
  // for; the checks above are what hold back a second run.
  StartCoroutine(Waterfall(adProvidersVR, false), "CacheVRAd");
}

// Calls CacheAd until an ad is there or loading, or the tries run out; zero or fewer retries means
// no limit. With 3 retries and an interval of 2 and nothing ever loading, it calls at 0, 2 and 4
// seconds and ends at 6. A call that CacheAd turns away for its own cooldown still uses up a try.
// It stops once a load has begun and does not wait for the result.
engine::Routine Ads::CacheAdWithRetry(int retries, float intervalTime) {
  // An interval of zero or less becomes 0.1 seconds, so there is a real pause between tries.
  const float interval = intervalTime > 0 ? intervalTime : 0.1f;
  const bool unlimited = retries <= 0;
  int left = retries;
  while (!HasAd() && !IsLoadingAd() && (unlimited || left > 0)) {
    CacheAd();
    co_await engine::WaitForSeconds(interval);
    if (!unlimited) --left;
  }
}

// ---- Cooldown ----

float Ads::GetCooldownConfig() {
  BuildProfile* bp = _bp.get();
  return bp ? bp->adCooldownTime : 0.0f;
}

float Ads::GetStartCooldownConfig() {
  BuildProfile* bp = _bp.get();
  return bp ? bp->adStartCooldownTime : 0.0f;
}

// The start cooldown counts from program start and, while it runs, is the whole answer. With a
// start cooldown of 30, at second 10 this gives 20. After that the time since the last ad counts:
// with a cooldown of 60 and an ad at second 100, it gives 30 at second 130 and 0 from second 160.
// A lastAdTime of zero means no ad has started a cooldown yet.
float Ads::GetRemainingCooldown() {
  const float now = Now();
  const float s = GetStartCooldownConfig() - now;
  if (s > 0) return s;
  if (lastAdTime <= 0) return 0;
  const float r = GetCooldownConfig() - (now - lastAdTime);
  return r > 0 ? r : 0;
}

bool Ads::IsWaitingCooldown() { return GetRemainingCooldown() > 0; }

bool Ads::CanShowAd() { return HasAd() && !IsWaitingCooldown(); }

bool Ads::CanShowVRAd() {
  BuildProfile* bp = _bp.get();
  return HasVRAd() && !(bp && bp->vrUseCooldown && IsWaitingCooldown());
}

// Starts the cooldown without showing an ad.
void Ads::IssueAdCooldown() { lastAdTime = Now(); }

// A VR ad waits only if both the caller and the build profile ask for it.
bool Ads::VrCooldownBlocks(bool useCooldown) {
  BuildProfile* bp = _bp.get();
  return useCooldown && bp && bp->vrUseCooldown && GetRemainingCooldown() > 0;
}

// ---- Showing ----

void Ads::ShowAd(bool useCooldown) {
  if (!HasAd()) return;
  if (useCooldown && GetRemainingCooldown() > 0) {
    engine::Log::Info(kWaitCooldown);
    return;
  }
  AdProviderBase* p = FirstWithAd(adProviders);
  if (!p) return;
  Analytics::TrackAdImpression(p->GetName(), 0, true, "");
  p->ShowAd();
  // Set even when useCooldown is false: an ad that skipped the wait still makes the next one wait.
  lastAdTime = Now();
}

void Ads::ShowRewardedVideo() {
  if (!HasRewardedVideo()) return;
  AdProviderBase* p = FirstWithAd(adProvidersRwdVideo);
  if (!p) return;
  Analytics::TrackAdImpression(p->GetName(), 1, true, "");
  p->ShowAd();
  // Rewarded videos are never held back by the cooldown; the profile decides whether one starts it
  // for the other kinds.
  if (BuildProfile* bp = _bp.get(); bp && bp->rewardedGivesCooldown) lastAdTime = Now();
}

void Ads::ShowVRAd(bool useCooldown) {
  ShowFirstVRAd(HasVRAd(), useCooldown, [](AdProviderBase& p) { p.ShowAd(); });
}

void Ads::ShowVRAdMonoscopic(bool useCooldown) {
  ShowFirstVRAd(HasVRAdMonoscopicSupport(), useCooldown, [](AdProviderBase& p) {
    // AdProviderBase has no monoscopic show, so the message goes by name to the provider's object,
    // and an object that has no receiver for it is no error.
    p.gameObject()->SendMessage("ShowAdMonoscopic", engine::SendMessageOptions::DontRequireReceiver);
  });
}

// The common path of both VR shows, which differ only in the availability they pass in and in
// `show`. The impression is tracked before the ad is shown, and the cooldown starts only if the
// profile says so.
void Ads::ShowFirstVRAd(bool available, bool useCooldown, const std::function<void(AdProviderBase&)>& show) {
  if (!available) return;
  if (VrCooldownBlocks(useCooldown)) {
    engine::Log::Info(kWaitCooldown);
    return;
  }
  AdProviderBase* p = FirstWithAd(adProvidersVR);
  if (!p) return;
  Analytics::TrackAdImpression(p->GetName(), 2, true, "");
  show(*p);
  if (BuildProfile* bp = _bp.get(); bp && bp->vrGivesCooldown) lastAdTime = Now();
}

void Ads::RewardUser(int amount) {
  // Tracked whether or not anyone listens for the reward.
  Analytics::TrackAdReward(amount);
  if (!OnReward.empty()) OnReward.Raise(amount);
}

bool Ads::HasGetMoreGames() {
  BuildProfile* bp = _bp.get();
  return bp && bp->getMoreLink && !bp->getMoreLink->empty();
}

void Ads::ShowGetMoreGames() {
  if (!HasGetMoreGames()) return;
  // Both dereferences rely on HasGetMoreGames, which has just checked the profile and the link.
  const std::string link = *_bp->getMoreLink;
  Analytics::TrackEvent("zt.show-gmg");
  services::Links::Open(link);
}

// ---- Experience ads ----

bool Ads::SupportsExperienceAds() {
  BuildProfile* bp = _bp.get();
  return bp && bp->enableExperienceAds;
}

void Ads::LoadExperience(const std::string& sceneAfterAd, bool useCooldown, bool async) {
  // When experience ads are off or the cooldown holds, the target scene is loaded directly, so the
  // caller's scene change goes ahead without an ad.
  if (!SupportsExperienceAds() || (useCooldown && GetRemainingCooldown() > 0)) {
    auto& scenes = engine::Engine::Current().scenes();
    if (async)
      scenes.LoadSceneAsync(sceneAfterAd);
    else
      scenes.LoadScene(sceneAfterAd);
    return;
  }
  ExperienceAdSceneManager::LoadAd(sceneAfterAd, async);
}

void Ads::LoadExperienceAd(const std::string& sceneAfterAd, bool useCooldown) {
  LoadExperience(sceneAfterAd, useCooldown, false);
}

void Ads::LoadExperienceAdAsync(const std::string& sceneAfterAd, bool useCooldown) {
  LoadExperience(sceneAfterAd, useCooldown, true);
}

void Ads::PrepareExperienceAd(PrepareExperienceAdMode mode) { ExperienceAdSceneManager::PrepareAd(mode); }

void Ads::LoadScene(const std::string& sceneName, bool useCooldown) { AdService::LoadScene(sceneName, useCooldown); }

// ---- Audio-logo ads ----

AudioAdsManager* Ads::InitAudioAd() {
  BuildProfile* bp = _bp.get();
  // The manager is made on first use and reused for as long as it lives; if its object is
  // destroyed, the handle reads as none and the next call makes another. Without a profile or a
  // key the result is null, which the callers below check.
  if (_audioAds || !bp || !bp->odeeoApiKey || bp->odeeoApiKey->empty()) return _audioAds.get();
  auto* manager = engine::GameObject::Create(AudioAdsManager::kObjectName)->AddComponent<AudioAdsManager>();
  manager->apiKey = *bp->odeeoApiKey;
  manager->iosAppId = bp->appleAppId.value_or("");
  manager->iosAppId = bp->bundleIdentifier.value_or("");  // the service is handed the bundle identifier
  manager->position = services::AudioLogoPositionFromCode(bp->odeeoPosition);
  _audioAds = engine::Ref<AudioAdsManager>(manager);
  return manager;
}

bool Ads::IsAudioAdAvailable() {
  // Even this query creates the manager if there is none yet, and so does CloseAudioAd.
  AudioAdsManager* manager = InitAudioAd();
  return manager && manager->IsAvailable();
}

void Ads::ShowAudioAd() {
  if (AudioAdsManager* manager = InitAudioAd()) manager->ShowAd();
}

void Ads::CloseAudioAd() {
  if (AudioAdsManager* manager = InitAudioAd()) manager->CloseAd();
}

KIVRA_REGISTER_COMPONENT(Ads, engine::Behaviour) {
  type.Field("last_cache_call_interstitial", &Ads::last_cache_call_interstitial)
      .Transient()
      .Field("last_cache_call_rwd", &Ads::last_cache_call_rwd)
      .Transient()
      .Field("lastAdTime", &Ads::lastAdTime)
      .Transient()
      .Field("doneCountVR", &Ads::doneCountVR)
      .Transient()
      .Field("doneCountInt", &Ads::doneCountInt)
      .Transient()
      .Field("doneCountRwd", &Ads::doneCountRwd)
      .Transient()
      .Field("_audioAds", &Ads::_audioAds)
      .Transient()
      .Method("SystemInit", &Ads::SystemInit)
      .Method("CacheAdStartUp", &Ads::CacheAdStartUp)
      .Method("AreAdsInitialized", &Ads::AreAdsInitialized)
      .Method("IsLoadingAd", &Ads::IsLoadingAd)
      .Method("HasAd", &Ads::HasAd)
      .Method("HasRewardedVideo", &Ads::HasRewardedVideo)
      .Method("GetCachedAdProvider", &Ads::GetCachedAdProvider)
      .Method("CacheAd", &Ads::CacheAd)
      .Method("CacheRewardedVideo", &Ads::CacheRewardedVideo)
      .Method("ShowAd", &Ads::ShowAd)
      .Method("ShowRewardedVideo", &Ads::ShowRewardedVideo)
      .Method("CanShowAd", &Ads::CanShowAd)
      .Method("GetRemainingCooldown", &Ads::GetRemainingCooldown)
      .Method("HasGetMoreGames", &Ads::HasGetMoreGames)
      .Method("ShowGetMoreGames", &Ads::ShowGetMoreGames)
      .Method("InitAudioAd", &Ads::InitAudioAd)
      .Method("IsAudioAdAvailable", &Ads::IsAudioAdAvailable)
      .Method("ShowAudioAd", &Ads::ShowAudioAd)
      .Method("CloseAudioAd", &Ads::CloseAudioAd);
}

}  // namespace Zentor
