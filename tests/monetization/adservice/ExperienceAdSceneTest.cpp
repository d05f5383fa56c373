// The scene "experience-ad": the cached interstitial with its four impression events, the
// wait for the ad to come on screen and then to close, the direct passes in VR and without an
// ad, and the routines scene data may call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "monetization/ads/Ads.h"
#include "monetization/ads/support/AdsWorld.h"
#include "monetization/adservice/AdService.h"
#include "monetization/adservice/ExperienceAdSceneManager.h"
#include "monetization/adservice/SphereMaterial.h"
#include "services/analytics/LocalAnalyticsPlatform.h"

namespace kivra::test {
namespace {

using services::AdKind;
using Zentor::Ads;
using Zentor::AdService;
using Zentor::ExperienceAdSceneManager;

class ExperienceAdSceneTest : public AdsWorld {
 protected:
  // Goes to "ads-next" through the experience scene and steps into it.
  void EnterExperienceScene() {
    // No cooldown is set in these tests, so this takes the route through the experience scene. It
    // returns as soon as that scene is active, before its controller has started, so a test can
    // still look at or change the scene first.
    AdService::LoadScene("ads-next", true);
    ASSERT_TRUE(StepUntil([this] { return ActiveScene() == ExperienceAdSceneManager::kSceneName; }, 1));
  }
  bool StepUntilNext(double seconds) {
    return StepUntil([this] { return ActiveScene() == "ads-next"; }, seconds);
  }
  // Null when the active scene has no such object, so it is of use only while the experience scene
  // is up.
  ExperienceAdSceneManager* Controller() {
    engine::GameObject* go = h.Find("ExperienceAd");
    return go ? go->GetComponent<ExperienceAdSceneManager>() : nullptr;
  }
  // The impression-related events in the order they were sent: "name provider[/type]".
  std::vector<std::string> Impressions() {
    // Other records, such as those sent during start-up, are left out, so a test can compare the
    // whole list.
    std::vector<std::string> out;
    for (const auto& r : services::LocalAnalyticsPlatform::Current().records()) {
      if (r.name == "zt_show_experience" || r.name == "zt_show_ad") out.push_back(r.name + " " + Param(r, "provider"));
      if (r.name == "zt_ad_impression") out.push_back(r.name + " " + Param(r, "provider") + "/" + Param(r, "type"));
    }
    return out;
  }
};

TEST_F(ExperienceAdSceneTest, ShowsTheCachedInterstitialAndLoadsTheSceneOnceItCloses) {
  profile["fadeColor"] = {0.1, 0.2, 0.3, 1};
  Launch();
  CacheInterstitial();
  // Sets how the next show behaves, so it must be queued before the scene is entered. Times are in
  // seconds, and hiddenAfter counts from the moment the ad is on screen: here it closes 0.1 + 3.0
  // = 3.1 s after the request.
  network().QueueShow(AdKind::Interstitial, {.displayedDelay = 0.1, .hiddenAfter = 3.0});
  engine::Time::SetTimeScale(0);  // a paused ride scene before
  EnterExperienceScene();
  h.Step();  // the controller starts
  // The controller puts the time scale back to 1; at 0, whatever runs on scaled time would stand
  // still.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  engine::Image* fade = h.Find("Canvas/Fade")->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(fade->color.b, 0.3f);
  EXPECT_EQ(ExperienceAdSceneManager::sceneAfterAd(), "ads-next");

  h.Step(2);
  // On the interstitial's path the background sphere is removed from the scene.
  EXPECT_EQ(h.Find("BackgroundSphere"), nullptr);
  EXPECT_EQ(network().CallCount("ShowInterstitial"), 1);
  // One ad gives two pairs, each a show event followed by an impression: first with the provider
  // "interstitial", then with the provider "max".
  EXPECT_EQ(Impressions(),
            (std::vector<std::string>{"zt_show_experience interstitial", "zt_ad_impression interstitial/interstitial",
                                      "zt_show_ad max", "zt_ad_impression max/interstitial"}));
  // While the ad is on screen the scene waits; once it closes the next scene loads.
  StepSeconds(2.5);
  EXPECT_TRUE(Ads::isAdInterstitialActive());
  EXPECT_EQ(ActiveScene(), ExperienceAdSceneManager::kSceneName);
  // About 2.5 s have passed since the request and the ad closes at 3.1 s, so one more second is
  // enough.
  ASSERT_TRUE(StepUntilNext(1.0));
  EXPECT_FALSE(Ads::isAdInterstitialActive());
}

TEST_F(ExperienceAdSceneTest, WaitsForAnAdThatComesOnScreenLate) {
  Launch();
  CacheInterstitial();
  network().QueueShow(AdKind::Interstitial, {.displayedDelay = 1.5, .hiddenAfter = 2.0});
  EnterExperienceScene();
  // The ad comes on screen at 1.5 s and closes at 1.5 + 2.0 = 3.5 s after the request. The steps
  // look at it just before it appears (1.4 s), just after (1.7 s) and just before it closes (3.5 s
  // from entering, a little less from the request).
  StepSeconds(1.4);
  EXPECT_FALSE(Ads::isAdInterstitialActive());
  EXPECT_EQ(ActiveScene(), ExperienceAdSceneManager::kSceneName);
  StepSeconds(0.3);
  EXPECT_TRUE(Ads::isAdInterstitialActive());
  StepSeconds(1.8);
  EXPECT_EQ(ActiveScene(), ExperienceAdSceneManager::kSceneName);  // never under the ad
  ASSERT_TRUE(StepUntilNext(0.5));
}

TEST_F(ExperienceAdSceneTest, GoesOnAtOnceWhenTheAdFailsToDisplay) {
  Launch();
  CacheInterstitial();
  network().QueueShow(AdKind::Interstitial, {.displays = false, .displayedDelay = 0.3});
  EnterExperienceScene();
  const double entered = Now();
  ASSERT_TRUE(StepUntilNext(2));
  // The failure is reported at 0.3 s, and 6 frames add 0.1 s. Leaving within 0.4 s shows that the
  // report ends the wait and not the time limit.
  EXPECT_LT(Now() - entered, 0.3 + 6 * kFrame);
}

TEST_F(ExperienceAdSceneTest, GoesOnAfterTwoSecondsWhenTheNetworkReportsNothing) {
  Launch();
  CacheInterstitial();
  // The delay of 30 s is far beyond the test's length, so neither a display nor a failure is
  // reported while the scene waits.
  network().QueueShow(AdKind::Interstitial, {.displayedDelay = 30, .hiddenAfter = 1.0});
  EnterExperienceScene();
  const double entered = Now();
  ASSERT_TRUE(StepUntilNext(3));
  // The tolerance of 4 frames is about 0.07 s, which covers the frames spent on starting and on
  // changing scene.
  EXPECT_NEAR(Now() - entered, ExperienceAdSceneManager::kOnScreenWait, 4 * kFrame);
}

TEST_F(ExperienceAdSceneTest, WithNothingCachedTheSceneLoadsTheTargetAtOnce) {
  Launch();
  EnterExperienceScene();
  // Two frames leave no room for the on-screen wait, so the scene must skip it when there is no
  // ad.
  ASSERT_TRUE(StepUntilNext(2 * kFrame));
  EXPECT_TRUE(Impressions().empty());
  EXPECT_EQ(network().CallCount("ShowInterstitial"), 0);
}

TEST_F(ExperienceAdSceneTest, InVRTheSceneLoadsTheTargetAtOnce) {
  Launch();
  CacheInterstitial();
  TurnVROn();
  EnterExperienceScene();
  ASSERT_TRUE(StepUntilNext(2 * kFrame));
  // An ad was ready, so it is VR that keeps the events from being sent.
  EXPECT_TRUE(Impressions().empty());
  EXPECT_TRUE(ads().HasAd());  // kept for later
}

TEST_F(ExperienceAdSceneTest, TheBackgroundTakesTheProfilesTextureOrTheStars) {
  profile["custom360Background"] = "stars-background";
  profile["backgroundTiling"] = 4;
  Launch();
  EnterExperienceScene();  // nothing cached: it moves on at the end of the frame
  ExperienceAdSceneManager* c = Controller();
  ASSERT_NE(c, nullptr);
  engine::GameObject* sphere = h.Find("BackgroundSphere");
  // Switched off first, so that finding it active afterwards proves that the call switched it on.
  sphere->SetActive(false);
  c->Activate360Background();
  EXPECT_TRUE(sphere->activeSelf());
  auto* material = sphere->GetComponent<Zentor::SphereMaterial>();
  ASSERT_NE(material->mainTexture.get(), nullptr);
  EXPECT_EQ(material->mainTexture->resourceName(), "stars-background");
  // The custom texture has the same name as the default stars, so the tiling tells the two cases
  // apart: 4 from the profile here, 9 without a custom background.
  EXPECT_FLOAT_EQ(material->mainTextureScale.x, 4);
  EXPECT_FLOAT_EQ(material->mainTextureScale.y, 4);
}

TEST_F(ExperienceAdSceneTest, WithoutACustomBackgroundTheStarsRepeatNineTimes) {
  Launch();
  EnterExperienceScene();
  engine::GameObject* sphere = h.Find("BackgroundSphere");
  // Reset to 1 so that the 9 below must come from the call and not from an earlier setting.
  sphere->GetComponent<Zentor::SphereMaterial>()->mainTextureScale = {1, 1};
  Controller()->Activate360Background();
  auto* material = sphere->GetComponent<Zentor::SphereMaterial>();
  EXPECT_EQ(material->mainTexture->resourceName(), "stars-background");
  EXPECT_FLOAT_EQ(material->mainTextureScale.x, 9);
}

TEST_F(ExperienceAdSceneTest, FadesInAndOutAtTheirRatesAndFadingOutLoadsTheTarget) {
  Launch();
  CacheInterstitial();
  // An ad that never closes keeps the scene from leaving by itself, so only FadeOutAndExit can
  // load the target.
  network().QueueShow(AdKind::Interstitial, {.displayedDelay = 0.1, .hiddenAfter = std::nullopt});  // stays up
  EnterExperienceScene();
  ExperienceAdSceneManager* c = Controller();
  engine::Image* fade = h.Find("Canvas/Fade")->GetComponent<engine::Image>();
  ASSERT_FLOAT_EQ(fade->color.a, 1);
  c->StartCoroutine("FadeIn");
  StepSeconds(1.0);
  // FadeIn lowers alpha by 0.4 a second: 1 - 0.4 = 0.6 after one second. After three seconds it
  // would be below zero, and it is held at 0.
  EXPECT_NEAR(fade->color.a, 0.6, 0.02);
  StepSeconds(2.0);
  EXPECT_FLOAT_EQ(fade->color.a, 0);

  c->StartCoroutine("FadeOutAndExit");
  StepSeconds(1.0);
  // Fading out is faster, 0.6 a second from 0. The fade is full after about 1.7 s, and only then
  // does the target load, which fits in the second allowed below.
  EXPECT_NEAR(fade->color.a, 0.6, 0.02);
  EXPECT_EQ(ActiveScene(), ExperienceAdSceneManager::kSceneName);
  ASSERT_TRUE(StepUntilNext(1.0));
}

}  // namespace
}  // namespace kivra::test
