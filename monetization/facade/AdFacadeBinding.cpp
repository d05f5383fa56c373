/*
 * Wraps static operations of ztAds in instance methods, because scene data and scripts reach
 * methods through a component. Calls go straight through; what the class adds is the cooldown
 * switch, the fixed layout kind CornerAd and the conversion between enum values and text. The
 * registration at the end ties each method to the string it is called by.
 */
#include "monetization/facade/AdFacadeBinding.h"

#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "monetization/facade/ztAds.h"

namespace Zentor {

using ZT::Ads::API::ztAds;

void AdFacadeBinding::PreloadInterstitial() { ztAds::PreloadInterstitial(); }
// Reads useCooldown at the moment of the call, so a change to the field applies from the next call
// on.
void AdFacadeBinding::ShowInterstitial() { ztAds::ShowInterstitial(useCooldown); }
std::string AdFacadeBinding::GetInterstitialState() { return engine::EnumName(ztAds::GetInterstitialState()); }
float AdFacadeBinding::GetInterstitialCooldown() { return ztAds::GetInterstitialCooldown(); }

void AdFacadeBinding::PreloadSceneAd(const std::string& mode) {
  // The parse result is empty for an unknown name, so it must be tested before it is dereferenced;
  // a mistyped mode ends in a warning instead of falling back to some default.
  const auto parsed = engine::EnumParse<AdDisplayMode>(mode);
  if (!parsed) {
    engine::Log::Warning("AdFacadeBinding: no scene-ad mode '" + mode + "'");
    return;
  }
  ztAds::PreloadSceneAd(*parsed);
}

void AdFacadeBinding::ShowSceneAd(const std::string& nextScene) { ztAds::ShowSceneAd(nextScene, useCooldown); }
void AdFacadeBinding::PreloadLayoutAd() { ztAds::PreloadLayoutAd(LayoutAdType::CornerAd); }
// The state belongs to the facade, not to this object, so two of these components give the same
// answer.
std::string AdFacadeBinding::GetLayoutAdState() {
  return engine::EnumName(ztAds::GetLayoutAdState(LayoutAdType::CornerAd));
}
void AdFacadeBinding::ShowLayoutAd() { ztAds::ShowLayoutAd(LayoutAdType::CornerAd); }
void AdFacadeBinding::CloseLayoutAd() { ztAds::CloseLayoutAd(LayoutAdType::CornerAd); }
bool AdFacadeBinding::IsAudioAdAvailable() { return ztAds::IsAudioAdAvailable(); }
void AdFacadeBinding::ShowAudioAd() { ztAds::ShowAudioAd(); }
void AdFacadeBinding::CloseAudioAd() { ztAds::CloseAudioAd(); }

// Callers depend on these strings: a C++ method can be renamed while its string stays.
KIVRA_REGISTER_COMPONENT(AdFacadeBinding, engine::Behaviour) {
  type.Field("useCooldown", &AdFacadeBinding::useCooldown)
      .Method("PreloadInterstitial", &AdFacadeBinding::PreloadInterstitial)
      .Method("ShowInterstitial", &AdFacadeBinding::ShowInterstitial)
      .Method("GetInterstitialState", &AdFacadeBinding::GetInterstitialState)
      .Method("GetInterstitialCooldown", &AdFacadeBinding::GetInterstitialCooldown)
      .Method("PreloadSceneAd", &AdFacadeBinding::PreloadSceneAd)
      .Method("ShowSceneAd", &AdFacadeBinding::ShowSceneAd)
      .Method("PreloadLayoutAd", &AdFacadeBinding::PreloadLayoutAd)
      .Method("GetLayoutAdState", &AdFacadeBinding::GetLayoutAdState)
      .Method("ShowLayoutAd", &AdFacadeBinding::ShowLayoutAd)
      .Method("CloseLayoutAd", &AdFacadeBinding::CloseLayoutAd)
      .Method("IsAudioAdAvailable", &AdFacadeBinding::IsAudioAdAvailable)
      .Method("ShowAudioAd", &AdFacadeBinding::ShowAudioAd)
      .Method("CloseAudioAd", &AdFacadeBinding::CloseAudioAd);
}

}  // namespace Zentor
