/*
 * Runs audio ads as a chain of coroutines and service events. Start launches a routine that waits,
 * subscribes to the service's finished event and calls Initialize; that event starts a second
 * routine, which passes on the consent and calls CreateAd; the unit's impression event then feeds
 * OnImpression. The mode setting is read anew at each gate, so a change takes effect at the next
 * step. Callbacks hold an engine::Ref instead of a raw pointer, and the subscription tokens are
 * kept so that OnDestroy can drop them.
 */
#include "monetization/audioads/AudioAdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "framework/core/ZtApi.h"
#include "framework/privacy/ztPrivacy.h"
#include "framework/settings/ztSettings.h"
#include "monetization/ads/Ads.h"
#include "monetization/analytics/Analytics.h"
#include "monetization/audioads/AudioAdsConfig.h"
#include "monetization/facade/AudioAdManagerSource.h"
#include "services/audioads/AudioAds.h"

namespace Zentor {

using ZT::Privacy::API::ztPrivacy;
using ZT::Settings::API::ztSettings;

namespace {

std::string Mode() { return ztSettings::GetVariable(AudioAdsManager::kModeKey, "live"); }

// The facade's way to the manager: the ad service's, made on first use; none without a key.
const bool kFacadeSourceRegistered = [] {
  // Runs during static initialisation; the constant exists to make this call happen. The lambda
  // captures nothing, so it converts to the plain function pointer that Register takes, and it
  // asks for the ad service only when called, not here.
  ZT::Ads::API::AudioAdManagerSource::Register([]() -> ZT::Ads::API::IAudioAdManager* {
    Ads* ads = Ads::Current();
    return ads ? ads->InitAudioAd() : nullptr;
  });
  return true;
}();

}  // namespace

bool AudioAdsManager::CheckTestMode() const { return Mode() == "test"; }

// Test mode is decided first because it must pass with an empty apiKey. With a key, "live" gives
// true and "off" gives false; without one, only "test" gives true.
bool AudioAdsManager::CheckEnabled() const {
  if (CheckTestMode()) return true;
  if (apiKey.empty()) return false;
  return Mode() == "live";
}

bool AudioAdsManager::IsAvailable() { return adUnit && adUnit->IsAdAvailable(); }

void AudioAdsManager::ShowAd() {
  if (IsAvailable()) adUnit->Show();
}

void AudioAdsManager::CloseAd() {
  if (adUnit) adUnit->Close();
}

void AudioAdsManager::Start() { StartCoroutine(StartRoutine(), "StartRoutine"); }

engine::Routine AudioAdsManager::StartRoutine() {
  // Done before the wait, since a scene change during it would otherwise take the object away.
  if (CheckEnabled()) engine::DontDestroyOnLoad(gameObject());
  bool logged = false;
  // Both conditions are checked before the first wait, so a start with both already met goes on
  // without delay.
  while (!ZtApi::IsInitDone() || ztPrivacy::IsConsentEmpty(ztPrivacy::TOPIC_BASIC)) {
    if (!logged) engine::Log::Info("[audioAds] waiting for start-up and the basic consent");
    logged = true;
    co_await engine::WaitForSecondsRealtime(kWaitStep);
  }
  // Asked again because the mode may have changed during the wait.
  if (!CheckEnabled()) {
    stage_ = "off";
    engine::Log::Info("[audioAds] audio ads are off");
    co_return;
  }
  engine::Ref<AudioAdsManager> self(this);
  auto& service = services::AudioAds::Current();
  // Dropping the earlier token first keeps one subscription per manager if the routine runs again.
  // Subscribing comes before Initialize so that a finish raised during that call is not missed.
  service.initializationFinished.Unsubscribe(initToken_);
  initToken_ = service.initializationFinished.Subscribe([self] {
    if (AudioAdsManager* m = self.get()) m->StartCoroutine(m->InitializationFinished(), "InitializationFinished");
  });
  Initialize();
}

void AudioAdsManager::Initialize() {
  if (!CheckEnabled()) return;
  if (CheckTestMode()) apiKey = AudioAdsConfig::TestApiKey();
  // Set before the call, so that the handler's "failed" is the last word when the service refuses.
  stage_ = "initialising";
  engine::Log::Info("[audioAds] initialising");
  try {
    services::AudioAds::Current().Initialize(apiKey, iosAppId);
  } catch (const services::AudioAdsError& e) {
    stage_ = "failed";
    engine::Log::Warning(std::string("[audioAds] the service refused to initialise: ") + e.what());
    Analytics::TrackEvent("playOn_init_exception");
  }
}

engine::Routine AudioAdsManager::InitializationFinished() {
  co_await engine::NextFrame();
  co_await engine::WaitForSecondsRealtime(kSettleDelay);
  // Personalised ads only with both consents given; a stored refusal is never consent.
  services::AudioAds::Current().SetGdprConsent(ztPrivacy::AllowsPersonalisedAds());
  // Comes after the consent call, so the service has the user's answer before a unit is made.
  CreateAd();
  if (onInitialized) onInitialized();
}

// Can run again to replace the unit. The old one is closed and its listener dropped while adUnit
// still points at it, because DropUnitListeners unsubscribes through that pointer.
void AudioAdsManager::CreateAd() {
  if (!CheckEnabled()) {
    DropUnitListeners();
    adUnit.reset();
    return;
  }
  if (adUnit) {
    adUnit->Close();
    DropUnitListeners();
  }
  adUnit = services::AudioAds::Current().CreateAudioLogoAd();
  if (!adUnit) return;
  adUnit->SetLogoPosition(position, 0, 0, kLogoSize);
  engine::Ref<AudioAdsManager> self(this);
  impressionToken_ = adUnit->impression.Subscribe([self](const services::AudioImpressionData& data) {
    if (AudioAdsManager* m = self.get()) m->OnImpression(data);
  });
  stage_ = "ready";
  engine::Log::Info("[audioAds] the audio-logo ad unit is ready");
}

void AudioAdsManager::OnImpression(const services::AudioImpressionData& data) {
  _adUserLevelData.adPlatform = "Odeeo";
  _adUserLevelData.adFormat = "Audio";
  _adUserLevelData.adSource = "Odeeo";
  // A revenue of 2500 becomes an amount of 2.5; dividing by 1000.0 keeps the fraction. The record
  // is a member, so lastImpressionValue can read this amount later.
  _adUserLevelData.amount = data.revenue / 1000.0;
  _adUserLevelData.adUnitName = "AudioUnit";
  _adUserLevelData.currency = "USD";
  _adUserLevelData.placement = "audio_placement";
  Analytics::TrackAdValue(_adUserLevelData);
}

// Must run before adUnit is reset or replaced; with no unit it only clears the token.
void AudioAdsManager::DropUnitListeners() {
  if (adUnit) adUnit->impression.Unsubscribe(impressionToken_);
  impressionToken_ = 0;
}

void AudioAdsManager::OnApplicationPause(bool paused) { services::AudioAds::Current().OnApplicationPause(paused); }

void AudioAdsManager::OnDestroy() {
  DropUnitListeners();
  if (initToken_) services::AudioAds::Current().initializationFinished.Unsubscribe(initToken_);
}

KIVRA_REGISTER_COMPONENT(AudioAdsManager, engine::Behaviour) {
  type.Field("position", &AudioAdsManager::position)
      .Field("apiKey", &AudioAdsManager::apiKey)
      .Transient()
      .Field("iosAppId", &AudioAdsManager::iosAppId)
      .Method("IsAvailable", &AudioAdsManager::IsAvailable)
      .Method("ShowAd", &AudioAdsManager::ShowAd)
      .Method("CloseAd", &AudioAdsManager::CloseAd)
      .Method("CheckEnabled", &AudioAdsManager::CheckEnabled)
      .Method("CheckTestMode", &AudioAdsManager::CheckTestMode)
      .Method("Initialize", &AudioAdsManager::Initialize)
      .Method("CreateAd", &AudioAdsManager::CreateAd)
      .Method("stage", &AudioAdsManager::stage)
      .Method("hasAdUnit", &AudioAdsManager::hasAdUnit)
      .Method("lastImpressionValue", &AudioAdsManager::lastImpressionValue);
}

}  // namespace Zentor
