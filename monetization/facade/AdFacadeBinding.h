#pragma once
// The public ad facade for scene data and player scripts: each operation of ztAds as a method
// that scene buttons and the player's `call` reach by name. Operations that take a cooldown
// switch use `useCooldown`; states answer by name ("NoAd", "Loading", "AdReady").

#include <string>

#include "engine/core/Behaviour.h"

namespace Zentor {

class AdFacadeBinding : public engine::Behaviour {
 public:
  bool useCooldown = true;

  void PreloadInterstitial();
  void ShowInterstitial();
  std::string GetInterstitialState();
  float GetInterstitialCooldown();
  // The mode by name: "Current", "Normal" or "VR"; another name does nothing.
  void PreloadSceneAd(const std::string& mode);
  void ShowSceneAd(const std::string& nextScene);
  void PreloadLayoutAd();
  std::string GetLayoutAdState();
  void ShowLayoutAd();
  void CloseLayoutAd();
  bool IsAudioAdAvailable();
  void ShowAudioAd();
  void CloseAudioAd();
};

}  // namespace Zentor
