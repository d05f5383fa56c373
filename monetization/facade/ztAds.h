#pragma once
// The framework's public ad facade: thin operations over the ad service (Ads, reached through
// the framework, so they do nothing before it exists), the corner-ad state that corner ads read
// (NoAd at start; preloading a layout ad makes it Loading, and nothing here moves it on), the
// audio-logo ad operations (nothing without an audio-ad manager) and a routine runner on the
// framework's runtime object. The layout operations ignore their kind: the only one is CornerAd.

#include <string>

#include "engine/routines/Routine.h"
#include "monetization/ads/AdDisplayMode.h"
#include "monetization/ads/AdState.h"
#include "monetization/ads/LayoutAdType.h"

namespace ZT::Ads::API {

class ztAds {
 public:
  ztAds() = delete;

  // ---- Interstitials ----
  static void PreloadInterstitial();
  static void ShowInterstitial(bool useCooldown);
  // Loading while a provider loads, else AdReady when one has an ad, else NoAd (never Unavailable).
  static Zentor::AdState GetInterstitialState();
  static float GetInterstitialCooldown();

  // ---- Scene (experience) ads ----
  static void PreloadSceneAd(Zentor::AdDisplayMode mode);
  static void ShowSceneAd(const std::string& nextScene, bool useCooldown);

  // ---- Layout (corner) ads ----
  static void PreloadLayoutAd(Zentor::LayoutAdType kind);
  static Zentor::AdState GetLayoutAdState(Zentor::LayoutAdType kind);
  static void ShowLayoutAd(Zentor::LayoutAdType) {}
  static void CloseLayoutAd(Zentor::LayoutAdType) {}

  // ---- Audio-logo ads: nothing (and not available) without a manager ----
  static bool IsAudioAdAvailable();
  static void ShowAudioAd();
  static void CloseAudioAd();

  // Runs a routine on the framework's runtime object; an empty handle when it cannot run.
  static engine::Coroutine StartRoutine(engine::Routine routine);

  // Not read; kept as the facade has it.
  static bool _showing();
};

}  // namespace ZT::Ads::API
