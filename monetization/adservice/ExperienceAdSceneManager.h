#pragma once
// The controller of the scene "experience-ad", through which ad-aware scene changes pass:
// when it starts it sets the fade colour and the time scale 1; in touch mode with an
// interstitial cached it reports the experience impression, removes the background sphere,
// shows the ad, waits for it to come on screen (or to fail, or 2 s of real time) and then
// while it is on screen, and loads the scene asked for. In VR, or with nothing cached, it loads
// that scene at once.
//
// The scene to load after the ad is kept for the process, so it survives the scene loads.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "monetization/ads/PrepareExperienceAdMode.h"

namespace Zentor {

class ExperienceAdSceneManager : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "experience-ad";
  static constexpr const char* kDefaultBackground = "stars-background";
  static constexpr float kDefaultBackgroundTiling = 9.0f;
  // How long, in real seconds, the scene waits for a shown ad to come on screen.
  static constexpr double kOnScreenWait = 2.0;

  engine::Ref<engine::GameObject> backgroundSphere;
  engine::Ref<engine::Image> fadeImage;
  engine::Ref<engine::GameObject> _omniController;

  static std::string sceneAfterAd();
  static void SetSceneAfterAd(std::string scene);
  static bool _preparingVR();

  // Keeps the scene to load after the ad and loads "experience-ad" (asynchronously when asked).
  static void LoadAd(const std::string& sceneAfterAd, bool loadAsync);
  // Prepares an ad ahead: a VR ad (VR, or Current with stereo on) or an interstitial.
  static void PrepareAd(PrepareExperienceAdMode mode);

  void Start() override;

  // ---- Routines and steps that scene data may call ----
  engine::Routine FadeIn();
  engine::Routine FadeOut(bool loadNextScene);
  engine::Routine FadeOutAndExit();
  // Runs the flow again from the mode check.
  void FallbackNoGoogle();
  void Activate360Background();
  // Shows a VR ad (none exists in this build) and fades out to the next scene.
  engine::Routine ShowVRAdAndExit();
  bool CheckVRAdSupport() { return false; }

 private:
  void GoToAdOrOn();
  engine::Routine ShowInterstitial();
  static void LoadNextScene();
};

}  // namespace Zentor
