// The ad policy and the ad-aware scene loader: ads off with "noads", direct loads when
// experience ads are off or a cooldown runs, the ride's interstitial in touch mode and the
// experience scene in VR, and the caching ahead of time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ZtApi.h"
#include "framework/vr/VRSystem.h"
#include "monetization/ads/Ads.h"
#include "monetization/ads/support/AdsWorld.h"
#include "monetization/adservice/AdService.h"
#include "monetization/adservice/ExperienceAdSceneManager.h"

namespace kivra::test {
namespace {

using Zentor::AdService;
using Zentor::ExperienceAdSceneManager;

// Two traces tell the routes apart: whether the experience scene is in the load history, and how
// many interstitial shows were asked of the network.
class AdServiceTest : public AdsWorld {
 protected:
  bool StepUntilScene(const std::string& scene, double seconds = 10) {
    return StepUntil([&] { return ActiveScene() == scene; }, seconds);
  }
  // Searches the whole load history instead of the active scene, so a pass through the experience
  // scene that lasts only a frame or two is still found.
  bool EverLoaded(const std::string& scene) {
    for (const auto& s : LoadedScenes())
      if (s == scene) return true;
    return false;
  }
  int Shows() { return network().CallCount("ShowInterstitial"); }
};

TEST_F(AdServiceTest, TheNoAdsFlagSwitchesAdsOffAndScenesLoadDirectly) {
  profile["flags"] = {"noads"};
  Launch();
  EXPECT_FALSE(AdService::AreAdsEnabled());
  // With an ad ready to show, zero shows at the end can only come from the flag and not from an
  // empty cache.
  CacheInterstitial();  // the ride scenes still cache
  AdService::LoadScene("ads-next", true);
  ASSERT_TRUE(StepUntilScene("ads-next"));
  EXPECT_FALSE(EverLoaded(ExperienceAdSceneManager::kSceneName));
  EXPECT_EQ(Shows(), 0);
}

TEST_F(AdServiceTest, WithAdsOffStartUpCachesNothingButTheRideScenesStillDo) {
  profile["flags"] = {"noads"};
  Launch();
  AdService::LoadStartupAds();
  // Three seconds give a queued load time to reach the network, so a count of 0 means that none
  // was asked for.
  StepSeconds(3);
  EXPECT_EQ(network().CallCount("LoadInterstitial"), 0);
  AdService::LoadAds();
  StepSeconds(3);
  // The count runs on from the start of the test: 0 after LoadStartupAds() plus 1 from LoadAds().
  EXPECT_EQ(network().CallCount("LoadInterstitial"), 1);
}

TEST_F(AdServiceTest, StartUpCachingAsksForAnInterstitialAndPreparesBothExperienceAds) {
  Launch();
  EXPECT_TRUE(AdService::AreAdsEnabled());
  AdService::LoadStartupAds();
  // The VR preparation runs on the framework object for one frame (no VR network in this build).
  EXPECT_TRUE(ExperienceAdSceneManager::_preparingVR());
  h.Step(2);
  EXPECT_FALSE(ExperienceAdSceneManager::_preparingVR());
  ASSERT_TRUE(StepUntil([this] { return ads().HasAd(); }, 5));
  // The VR preparation adds no interstitial request of its own, so the count stays at one.
  EXPECT_EQ(network().CallCount("LoadInterstitial"), 1);
}

TEST_F(AdServiceTest, WithExperienceAdsOffTheSceneLoadsDirectly) {
  profile["enableExperienceAds"] = false;
  Launch();
  CacheInterstitial();
  EXPECT_FALSE(ads().SupportsExperienceAds());
  AdService::LoadScene("ads-next", true);
  ASSERT_TRUE(StepUntilScene("ads-next"));
  EXPECT_FALSE(EverLoaded(ExperienceAdSceneManager::kSceneName));
  EXPECT_EQ(Shows(), 0);
}

TEST_F(AdServiceTest, ARunningCooldownLoadsDirectlyUnlessTheCallerIgnoresIt) {
  // The test profile has no cooldowns, so IssueAdCooldown() needs a time here to have an effect.
  profile["adCooldownTime"] = 30;
  Launch();
  CacheInterstitial();
  ads().IssueAdCooldown();
  // The second argument says whether a running cooldown counts: true respects it and loads
  // directly, false ignores it.
  AdService::LoadScene("ads-next", true);
  ASSERT_TRUE(StepUntilScene("ads-next"));
  EXPECT_FALSE(EverLoaded(ExperienceAdSceneManager::kSceneName));

  // The cooldown still runs here: the first load was given at most 10 of its 30 seconds. The ad
  // cached at the start is also unspent, so the changed argument alone brings the ad.
  AdService::LoadScene("ads-ride", false);
  ASSERT_TRUE(StepUntilScene(ExperienceAdSceneManager::kSceneName, 1));
  ASSERT_TRUE(StepUntilScene("ads-ride"));
  EXPECT_EQ(Shows(), 1);
}

TEST_F(AdServiceTest, BeforeARideInTouchModeTheInterstitialShowsOverTheAsynchronousLoad) {
  Launch();
  CacheInterstitial();
  AdService::TryShowAdBeforeRide(true, "ads-ride");
  // Checked before any step: the show request and its event happen inside the call itself, while
  // the scene load is still under way.
  EXPECT_EQ(Shows(), 1);
  EXPECT_EQ(Events("zt_show_ad").size(), 1u);
  EXPECT_NE(ActiveScene(), "ads-ride");  // loading asynchronously
  ASSERT_TRUE(StepUntilScene("ads-ride", 1));
  EXPECT_FALSE(EverLoaded(ExperienceAdSceneManager::kSceneName));
}

TEST_F(AdServiceTest, BeforeAFlatRideOrDuringACooldownNoAdShows) {
  profile["adCooldownTime"] = 30;
  Launch();
  CacheInterstitial();
  // An ad is cached and the test has not issued a cooldown yet, so the false argument alone keeps
  // the ad away.
  AdService::TryShowAdBeforeRide(false, "ads-ride");
  ASSERT_TRUE(StepUntilScene("ads-ride", 1));
  EXPECT_EQ(Shows(), 0);

  ads().IssueAdCooldown();
  AdService::TryShowAdBeforeRide(true, "ads-next");
  // The log line shows that the second call got as far as the cooldown check and was stopped
  // there. The scene loads all the same.
  EXPECT_TRUE(h.log().Contains("[zen-tor] wait ad cooldown"));
  ASSERT_TRUE(StepUntilScene("ads-next", 1));
  EXPECT_EQ(Shows(), 0);
}

TEST_F(AdServiceTest, BeforeARideInVRTheExperienceScenePassesStraightOn) {
  Launch();
  CacheInterstitial();
  TurnVROn();
  AdService::TryShowAdBeforeRide(true, "ads-ride");
  ASSERT_TRUE(StepUntilScene("ads-ride", 2));
  // Only the load history can prove this, since the scene has already been left by now.
  EXPECT_TRUE(EverLoaded(ExperienceAdSceneManager::kSceneName));
  EXPECT_EQ(Shows(), 0);
  EXPECT_TRUE(Events("zt_show_experience").empty());
}

TEST_F(AdServiceTest, InVRTheRideScenesPrepareAVRAdAndAnInterstitial) {
  Launch();
  TurnVROn();
  AdService::LoadAds();
  // The flag is up as soon as LoadAds() returns, before any frame has run.
  EXPECT_TRUE(ExperienceAdSceneManager::_preparingVR());
  ASSERT_TRUE(StepUntil([this] { return ads().HasAd(); }, 5));
  EXPECT_FALSE(ExperienceAdSceneManager::_preparingVR());
}

TEST_F(AdServiceTest, TheFrameworksScenesChangeThroughTheAdServiceInterface) {
  Launch();
  CacheInterstitial();
  // What a framework scene (the VR exit scene) reaches: the service behind ZtApi::Ads.
  auto* service = dynamic_cast<Zentor::Ads*>(Zentor::ZtApi::Ads());
  // The cast gives null when the service is of another type, and the test must stop before using
  // it.
  ASSERT_NE(service, nullptr);
  service->LoadScene("ads-next", false);
  ASSERT_TRUE(StepUntilScene(ExperienceAdSceneManager::kSceneName, 1));
  ASSERT_TRUE(StepUntilScene("ads-next"));
  EXPECT_EQ(Shows(), 1);
}

TEST_F(AdServiceTest, AnUnknownTargetSceneNeverStrandsTheUserInTheAdScene) {
  Launch();
  CacheInterstitial();
  // The target is checked before the experience scene is entered. That scene is left by loading
  // its target, so with an unknown name there would be no way on.
  AdService::LoadScene("no-such-scene", true);
  StepSeconds(1);
  EXPECT_FALSE(EverLoaded(ExperienceAdSceneManager::kSceneName));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "no scene 'no-such-scene' to load after the ad"));
}

TEST_F(AdServiceTest, TheModeSelectionShowsAnAdOnlyWhenOneMayShow) {
  profile["adCooldownTime"] = 30;
  Launch();
  // Nothing is cached yet, so no show is asked for and the first real one below is counted as 1.
  AdService::TryShowAdModeSelection();
  EXPECT_EQ(Shows(), 0);
  CacheInterstitial();
  AdService::TryShowAdModeSelection();
  EXPECT_EQ(Shows(), 1);
  // Five seconds are well inside the 30-second cooldown that follows the first show. A new ad is
  // then cached, so only the cooldown can hold back the second show.
  StepSeconds(5);
  CacheInterstitial();
  AdService::TryShowAdModeSelection();
  EXPECT_EQ(Shows(), 1);
  EXPECT_FALSE(h.log().Contains("[zen-tor] wait ad cooldown"));  // not even tried
}

}  // namespace
}  // namespace kivra::test

namespace kivra::test {
namespace {

// One row: the text given to the remote configuration and the route expected for it.
struct ExitCase {
  const char* setting;
  bool throughExperienceScene;
};

// Joins the fixture's helpers with a parameter, so that one test body runs once for each row.
class ExitVRThroughAdsTest : public AdServiceTest, public ::testing::WithParamInterface<ExitCase> {};

// Leaving the VR exit scene goes through the ad service only when "interstitialOnExitVR" is
// exactly "true"; the ad service then passes through the experience scene (the exit scene does
// not consult the cooldown).
TEST_P(ExitVRThroughAdsTest, OnlyExactlyTrueGoesThroughTheAdService) {
  remoteValues = {{"interstitialOnExitVR", GetParam().setting}};
  profile["adCooldownTime"] = 30;
  Launch();
  CacheInterstitial();
  // The cooldown runs in every row, so the "true" row also shows that it does not block this
  // route.
  ads().IssueAdCooldown();
  ASSERT_TRUE(h.engine().scenes().LoadScene("exit-vr"));
  // Every row ends in the menu; only the way there differs.
  ASSERT_TRUE(StepUntilScene("menu", 10));
  EXPECT_EQ(EverLoaded(ExperienceAdSceneManager::kSceneName), GetParam().throughExperienceScene) << GetParam().setting;
}

// "TRUE" guards the exact comparison: a check that ignored case would send it through the ad
// service.
INSTANTIATE_TEST_SUITE_P(Values, ExitVRThroughAdsTest,
                         ::testing::Values(ExitCase{"true", true}, ExitCase{"TRUE", false}, ExitCase{"false", false}));

}  // namespace
}  // namespace kivra::test
