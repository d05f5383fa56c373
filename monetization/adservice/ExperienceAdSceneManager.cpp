/*
 * Runs the stop between two scenes at which an ad is shown. LoadAd stores the destination in state
 * kept for the process and loads the ad scene; that scene's controller then starts, picks the ad
 * or the direct way on, and ends in LoadNextScene, which reads the destination back. PrepareAd is
 * called ahead of time to fill the cache that GoToAdOrOn tests. The waits rely on the on-screen
 * flag and the two counters in Ads, which the ad providers' side changes.
 */
#include "monetization/adservice/ExperienceAdSceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourcesLoad.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"
#include "framework/vr/VRSystem.h"
#include "monetization/ads/Ads.h"
#include "monetization/adservice/AdVR.h"
#include "monetization/adservice/SphereMaterial.h"
#include "monetization/analytics/Analytics.h"

namespace Zentor {

namespace {

// Kept outside the component because LoadAd writes it before the ad scene's controller exists.
struct ExperienceState {
  std::string sceneAfterAd;
  bool preparingVR = false;
};
ExperienceState& State() { return engine::Static<ExperienceState>(); }

// Returns null without settings or without a profile, so callers must test the result.
BuildProfile* Profile() {
  Settings* settings = ZtApi::Settings();
  return settings ? settings->BuildProfile() : nullptr;
}

// One VR preparation at a time for the process, run on the framework object.
engine::Routine PrepareVR() {
  // The flag covers the cache request and one more frame. When a VR ad is already held, it is
  // raised and lowered in the same step and nothing is requested.
  State().preparingVR = true;
  if (Ads* ads = Ads::Current(); ads && !ads->HasVRAd()) {
    ads->CacheVRAd();
    co_await engine::NextFrame{};
  }
  State().preparingVR = false;
}

}  // namespace

std::string ExperienceAdSceneManager::sceneAfterAd() { return State().sceneAfterAd; }
void ExperienceAdSceneManager::SetSceneAfterAd(std::string scene) { State().sceneAfterAd = std::move(scene); }
bool ExperienceAdSceneManager::_preparingVR() { return State().preparingVR; }

void ExperienceAdSceneManager::LoadAd(const std::string& sceneAfterAd, bool loadAsync) {
  auto& scenes = engine::Engine::Current().scenes();
  // Going to the ad scene without a scene to come back to would leave the user there.
  if (!scenes.CanLoad(sceneAfterAd)) {
    engine::Log::Error("[zen-tor] no scene '" + sceneAfterAd + "' to load after the ad");
    return;
  }
  // Stored before the load begins, since the ad scene's controller takes its destination from
  // here.
  State().sceneAfterAd = sceneAfterAd;
  if (loadAsync)
    scenes.LoadSceneAsync(kSceneName);
  else
    scenes.LoadScene(kSceneName);
}

void ExperienceAdSceneManager::PrepareAd(PrepareExperienceAdMode mode) {
  // Current follows the display: with stereo on it acts as VR, with stereo off it ends in CacheAd
  // just like Normal.
  const bool vr =
      mode == PrepareExperienceAdMode::VR || (mode == PrepareExperienceAdMode::Current && AdVR::IsVREnabled());
  if (vr) {
    if (State().preparingVR) return;
    // PrepareAd is static and has no component of its own to run a routine on; if no framework
    // object is found, no VR ad is prepared.
    if (ZtApi* framework = engine::FindObjectOfType<ZtApi>()) framework->StartCoroutine(PrepareVR(), "PrepareVR");
    return;
  }
  if (Ads* ads = Ads::Current()) ads->CacheAd();
}

void ExperienceAdSceneManager::LoadNextScene() {
  const std::string next = State().sceneAfterAd;
  auto& scenes = engine::Engine::Current().scenes();
  // Checked again although LoadAd did so, because SetSceneAfterAd accepts any text and the stored
  // name starts out empty.
  if (!scenes.CanLoad(next)) {
    engine::Log::Error("[zen-tor] no scene '" + next + "' to load after the ad");
    return;
  }
  scenes.LoadScene(next);
}

// ---- The scene's flow ----

void ExperienceAdSceneManager::Start() {
  if (engine::Image* fade = fadeImage.get())
    if (BuildProfile* bp = Profile()) fade->color = bp->fadeColor;
  // Undoes a pause or slow motion still in force from before; the fades advance by deltaTime.
  engine::Time::SetTimeScale(1.0f);
  GoToAdOrOn();
}

void ExperienceAdSceneManager::FallbackNoGoogle() { GoToAdOrOn(); }

void ExperienceAdSceneManager::GoToAdOrOn() {
  const bool normal = !AdVR::IsVREnabled();
  Ads* ads = Ads::Current();
  // VR, no Ads object or no cached ad each lead straight to the destination, so the user is not
  // held in this scene.
  if (!normal || !ads || !ads->HasAd()) {
    LoadNextScene();
    return;
  }
  // Sent before ShowAd, so it records the attempt. Type 3 gives the event zt.show-experience,
  // while the second event carries the type "interstitial".
  Analytics::TrackAdImpression("interstitial", 3, true, "");
  StartCoroutine(ShowInterstitial(), "ShowInterstitial");
}

engine::Routine ExperienceAdSceneManager::ShowInterstitial() {
  if (engine::GameObject* sphere = backgroundSphere.get()) engine::Destroy(sphere);
  co_await engine::EndOfFrame{};
  // Both counts are read before ShowAd so that an ad which opens and closes between two checks is
  // still noticed: with 4 before and 5 after, the wait ends although the active flag is false
  // again.
  const int displayedBefore = Ads::adDisplayedCount();
  const int failedBefore = Ads::adDisplayFailedCount();
  if (Ads* ads = Ads::Current()) ads->ShowAd(false);
  co_await engine::EndOfFrame{};
  // The network reports the ad on screen a little later; wait for it, or for its failure, or
  // for a short real-time limit when nothing is reported.
  const double shownAt = engine::Time::realtimeSinceStartupAsDouble();
  // The first of four things ends this wait: the flag goes up, either count changes, or the limit
  // runs out. The limit uses real time, so a time scale of 0 cannot stretch it. If no ad is active
  // by then, the second loop is passed at once.
  while (!Ads::isAdInterstitialActive() && Ads::adDisplayedCount() == displayedBefore &&
         Ads::adDisplayFailedCount() == failedBefore &&
         engine::Time::realtimeSinceStartupAsDouble() - shownAt < kOnScreenWait)
    co_await engine::EndOfFrame{};
  while (Ads::isAdInterstitialActive()) co_await engine::EndOfFrame{};
  LoadNextScene();
}

// ---- Routines for scene data ----

engine::Routine ExperienceAdSceneManager::FadeIn() {
  co_await engine::NextFrame{};
  // The image is fetched again on each pass, since it may be destroyed between frames; a missing
  // image simply ends the fade.
  while (engine::Image* fade = fadeImage.get()) {
    // Alpha falls by 0.4 a second, so a full fade from 1 takes 2.5 seconds; the lower bound stops
    // it going negative on a long frame.
    fade->color.a = std::max(0.0f, fade->color.a - 0.4f * engine::Time::deltaTime());
    if (fade->color.a <= 0.0f) break;
    co_await engine::NextFrame{};
  }
}

engine::Routine ExperienceAdSceneManager::FadeOut(bool loadNextScene) {
  co_await engine::NextFrame{};
  if (loadNextScene && AdVR::IsVRSystem(VRSystem::VR_DAYDREAM)) AdVR::EnableReticle(false);
  while (engine::Image* fade = fadeImage.get()) {
    // Alpha rises by 0.6 a second, about 1.7 seconds from clear to opaque.
    fade->color.a = std::min(1.0f, fade->color.a + 0.6f * engine::Time::deltaTime());
    if (fade->color.a >= 1.0f) break;
    co_await engine::NextFrame{};
  }
  // Outside the loop, so the scene change happens even when there is no image to fade.
  if (loadNextScene) LoadNextScene();
}

engine::Routine ExperienceAdSceneManager::FadeOutAndExit() { co_await FadeOut(true); }

void ExperienceAdSceneManager::Activate360Background() {
  engine::GameObject* sphere = backgroundSphere.get();
  if (!sphere) return;
  BuildProfile* bp = Profile();
  const std::string custom = bp ? bp->custom360Background.value_or("") : "";
  // An empty custom name counts as unset. A non-empty one can only have come from a profile, which
  // is why the next line may read bp without a test. Without a profile the result is
  // "stars-background" repeated 9 times each way.
  const std::string name = custom.empty() ? kDefaultBackground : custom;
  const float tiling = custom.empty() ? kDefaultBackgroundTiling : static_cast<float>(bp->backgroundTiling);
  SphereMaterial* material = sphere->GetComponent<SphereMaterial>();
  // Reuses a material that is already there, so calling this again does not stack a second one on
  // the sphere.
  if (!material) material = sphere->AddComponent<SphereMaterial>();
  engine::Texture2D* texture = engine::Resources::Load<engine::Texture2D>(name);
  // A missing texture is only logged; the sphere is still switched on, with an empty texture
  // reference.
  if (!texture) engine::Log::Warning("[zen-tor] background texture '" + name + "' not found");
  material->mainTexture = engine::Ref<engine::Texture2D>(texture);
  material->mainTextureScale = engine::Vector2(tiling, tiling);
  sphere->SetActive(true);
}

engine::Routine ExperienceAdSceneManager::ShowVRAdAndExit() {
  if (engine::GameObject* sphere = backgroundSphere.get()) engine::Destroy(sphere);
  co_await engine::NextFrame{};
  if (Ads* ads = Ads::Current()) {
    if (AdVR::IsVREnabled())
      ads->ShowVRAd(true);
    else
      ads->ShowVRAdMonoscopic(true);
  }
  // Gives the ad a second of real time to raise the flag; checked too early, the loop below would
  // end before the ad was up.
  co_await engine::WaitForSecondsRealtime(1.0);
  while (Ads::isAdInterstitialActive()) co_await engine::NextFrame{};
  co_await FadeOut(true);
}

// Scene data refers to these members by the quoted names, so renaming a member must leave its text
// unchanged.
KIVRA_REGISTER_COMPONENT(ExperienceAdSceneManager, engine::Behaviour) {
  type.Field("backgroundSphere", &ExperienceAdSceneManager::backgroundSphere)
      .Field("fadeImage", &ExperienceAdSceneManager::fadeImage)
      .Field("_omniController", &ExperienceAdSceneManager::_omniController)
      .Method("FadeIn", &ExperienceAdSceneManager::FadeIn)
      .Method("FadeOut", &ExperienceAdSceneManager::FadeOut)
      .Method("FadeOutAndExit", &ExperienceAdSceneManager::FadeOutAndExit)
      .Method("FallbackNoGoogle", &ExperienceAdSceneManager::FallbackNoGoogle)
      .Method("Activate360Background", &ExperienceAdSceneManager::Activate360Background)
      .Method("ShowVRAdAndExit", &ExperienceAdSceneManager::ShowVRAdAndExit);
}

}  // namespace Zentor
