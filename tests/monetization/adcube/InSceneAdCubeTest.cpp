// The in-scene ad cube: failure without a provider, the provider's events turned into scene
// and code events, moves and VR switches, pauses, and asking again after an error.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/input/TouchMouseAsGaze.h"
#include "monetization/adcube/InSceneAdCube.h"
#include "monetization/adcube/LocalCubeProvider.h"
#include "monetization/ads/support/AdsWorld.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Zentor::CubeEventType;
using Zentor::InSceneAdCube;
using Zentor::LocalCubeProvider;

// A provider object (switched on or off), then the cube with its loading marker, scenery and
// music it hides and mutes while expanded, and status markers its scene events switch on.
std::string CubeScene(bool withProvider) {
  // Without a provider the object stays in the scene but inactive, and the cube treats that as
  // having none. The loadDelay leaves frames in which the loading state can be checked before the
  // ad arrives.
  engine::Json provider = {{"name", "Provider"},
                           {"active", withProvider},
                           {"components", {{{"type", "LocalCubeProvider"}, {"loadDelay", 0.5}}}}};
  // A scene event entry that calls SetActive(true) on one object. Nothing switches a marker off
  // again, so an active marker means its event fired at least once since the scene was loaded, not
  // how often; the tests count code events for that.
  auto marker = [](const char* path) {
    return engine::Json::array({{{"target", path}, {"type", "GameObject"}, {"method", "SetActive"}, {"arg", true}}});
  };
  engine::Json cube = {{"name", "Cube"},
                       {"components",
                        {{{"type", "InSceneAdCube"},
                          {"showWhileLoading", {"Cube/Loading"}},
                          {"hideWhileExpanded", {"Scenery"}},
                          {"audioMuteWhileExpanded", {"Music"}},
                          {"OnLoaded", marker("Status/Loaded")},
                          {"OnFailed", marker("Status/Failed")},
                          {"OnExpand", marker("Status/Expanded")},
                          {"OnClose", marker("Status/Closed")},
                          {"OnReward", marker("Status/Rewarded")},
                          {"OnAdDestroyed", marker("Status/Destroyed")}}}},
                       {"children", {{{"name", "dummy"}}, {{"name", "Loading"}, {"active", false}}}}};
  // The parent stays active and only its children start inactive, so whether a child is active in
  // the hierarchy depends on its event alone.
  engine::Json status = {{"name", "Status"}, {"children", engine::Json::array()}};
  for (const char* n : {"Loaded", "Failed", "Expanded", "Closed", "Rewarded", "Destroyed"})
    status["children"].push_back({{"name", n}, {"active", false}});
  engine::Json doc = {{"objects",
                       {provider,
                        cube,
                        {{"name", "Scenery"}},
                        {{"name", "Music"}, {"components", {{{"type", "AudioSource"}}}}},
                        status}}};
  return doc.dump();
}

// Holds the engine and looks the scene's objects up afresh on each call instead of keeping
// pointers, because a test may load the scene more than once and the earlier objects are then
// gone. cube() and provider() dereference what they find, so Load has to come first.
class InSceneAdCubeTest : public ::testing::Test {
 protected:
  void Load(bool withProvider = true) { ASSERT_TRUE(h.LoadSceneJson(CubeScene(withProvider))); }
  InSceneAdCube& cube() { return *h.Find("Cube")->GetComponent<InSceneAdCube>(); }
  LocalCubeProvider& provider() { return *h.Find("Provider")->GetComponent<LocalCubeProvider>(); }
  // The path must exist, as the result of the lookup is dereferenced. Inactive objects have to be
  // found too, or a marker that is still off could not be checked.
  bool Active(const std::string& path) { return h.Find(path)->activeInHierarchy(); }
  // The cube asks for an ad when it is enabled, so this is how a test makes it ask again. If the
  // cube holds an ad, the first half also releases it.
  void Reenable() {
    h.Find("Cube")->SetActive(false);
    h.Find("Cube")->SetActive(true);
  }
  // A failed ASSERT leaves only this helper, not the calling test, which then carries on without
  // an ad. The same goes for Load.
  void StepUntilLoaded() {
    ASSERT_TRUE(h.StepUntil([this] { return cube().hasAd(); }, 120)) << "the cube ad did not come";
  }

  EngineHarness h;
};

TEST_F(InSceneAdCubeTest, WithoutAProviderTheCubeFailsAtOnceAndHidesItsLoadingObjects) {
  Load(false);
  int failedEvents = 0;
  cube().OnFailedEvent.Subscribe([&](InSceneAdCube* c) {
    EXPECT_EQ(c, &cube());
    ++failedEvents;
  });
  // The loading object starts inactive in the scene, so it is switched on by hand; otherwise the
  // check that the failure hides it would pass without the cube doing anything.
  h.Find("Cube/Loading")->SetActive(true);
  Reenable();
  // The handler was added after the load, so only the failure caused by Reenable is counted. No
  // frame is stepped in between, which shows that the failure comes at once.
  EXPECT_EQ(failedEvents, 1);
  EXPECT_TRUE(Active("Status/Failed"));
  EXPECT_FALSE(Active("Cube/Loading"));
  EXPECT_FALSE(cube().hasProvider());
}

TEST_F(InSceneAdCubeTest, TheDummyChildIsDestroyedWhenTheCubeIsCreated) {
  Load(false);
  // The step lets the destruction take effect before the lookup. The second lookup shows that only
  // the dummy goes and its sibling stays.
  h.Step();
  EXPECT_EQ(h.Find("Cube/dummy"), nullptr);
  EXPECT_NE(h.Find("Cube/Loading"), nullptr);
}

TEST_F(InSceneAdCubeTest, AFilledAdShowsWhileLoadingThenReportsReady) {
  Load();
  // Loading the scene enabled the cube, and that alone made the one request. The provider's delay
  // has not passed yet, so the handler added below is still in time for the loaded event.
  EXPECT_EQ(provider().requests, 1);
  EXPECT_TRUE(cube().hasProvider());
  EXPECT_TRUE(Active("Cube/Loading"));
  EXPECT_FALSE(Active("Status/Loaded"));
  int loaded = 0;
  cube().OnLoadedEvent.Subscribe([&](InSceneAdCube*) { ++loaded; });
  StepUntilLoaded();
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(Active("Status/Loaded"));
  EXPECT_FALSE(Active("Cube/Loading"));
  EXPECT_EQ(cube().cubeInstance.get(), h.Find("Cube/[cube-ad]"));
  EXPECT_EQ(cube().providerName(), "local");
  // The touch input is on in flat mode: a TouchMouseAsGaze was added to the cube.
  auto* touch = h.Find("Cube")->GetComponent<Zentor::TouchMouseAsGaze>();
  ASSERT_NE(touch, nullptr);
  EXPECT_TRUE(touch->enabled());
}

TEST_F(InSceneAdCubeTest, ExpandHidesAndMutesCloseBringsThemBackRewardAndDestroyReleaseTheAd) {
  Load();
  StepUntilLoaded();
  int expands = 0, closes = 0, rewards = 0, destroys = 0;
  cube().OnExpandEvent.Subscribe([&](InSceneAdCube*) { ++expands; });
  cube().OnCloseEvent.Subscribe([&](InSceneAdCube*) { ++closes; });
  cube().OnRewardCompletedEvent.Subscribe([&](InSceneAdCube*) { ++rewards; });
  cube().OnDestroyEvent.Subscribe([&](InSceneAdCube*) { ++destroys; });
  auto* music = h.Find("Music")->GetComponent<engine::AudioSource>();

  // The provider's events are raised by hand from here on, and the cube answers within the call:
  // no frame is stepped between an event and its checks. The order follows an ad's life, since the
  // last event lets the ad go.
  provider().Expand();
  EXPECT_TRUE(cube().expanded());
  EXPECT_FALSE(Active("Scenery"));
  EXPECT_TRUE(music->mute);
  EXPECT_TRUE(Active("Status/Expanded"));
  provider().Close();
  EXPECT_FALSE(cube().expanded());
  EXPECT_TRUE(Active("Scenery"));
  EXPECT_FALSE(music->mute);
  provider().CompleteReward();
  EXPECT_TRUE(Active("Status/Rewarded"));
  provider().DestroyAd();
  // Comparing the four counts together shows that each event was passed on exactly once and that
  // none of them set off another's handler.
  EXPECT_EQ(std::vector<int>({expands, closes, rewards, destroys}), std::vector<int>({1, 1, 1, 1}));
  EXPECT_TRUE(Active("Status/Destroyed"));
  EXPECT_EQ(provider().releases, 1);
  EXPECT_FALSE(cube().hasProvider());
  EXPECT_FALSE(cube().hasAd());
  // The cube has already let go of the ad above, but its object may still be found until a frame
  // has passed.
  h.Step();
  EXPECT_EQ(h.Find("Cube/[cube-ad]"), nullptr);
}

TEST_F(InSceneAdCubeTest, MovingAReadyCubeRefreshesOncePerFrameInWhichItMoved) {
  Load();
  StepUntilLoaded();
  // Taken after the ad has arrived, so refreshes made while loading do not count.
  const int before = provider().refreshes;
  h.Step(3);
  EXPECT_EQ(provider().refreshes, before) << "a cube at rest is not refreshed";
  engine::Transform* t = h.Find("Cube")->transform();
  // Two moves in two separate frames give two refreshes. The third position differs from the
  // second by about 0.000001, which a float near 2 can still represent, so it is the equality
  // threshold and not rounding that keeps the total at before + 2.
  t->SetPosition({1, 0, 0});
  h.Step();
  t->SetPosition({2, 0, 0});
  h.Step();
  t->SetPosition({2.000001f, 0, 0});  // below the engine's equality threshold
  h.Step(2);
  EXPECT_EQ(provider().refreshes, before + 2);
}

// An error before the ad exists lets the provider go, so the cube asks again when it is
// enabled again or the app resumes.
TEST_F(InSceneAdCubeTest, AfterAnErrorWithoutAdTheCubeAsksAgain) {
  // Both kinds of error must lead to the same behaviour. Each pass loads the scene again, so the
  // provider's counters start from zero and the expected numbers are the same in both.
  for (bool withError : {false, true}) {
    SCOPED_TRACE(withError ? "Error" : "ErrorNoFill");
    Load();
    // The load has already sent the first request. Its outcome is settled only after the delay, so
    // changing the settings now still makes that request fail.
    provider().SetFills(false);
    provider().failsWithError = withError;
    int failed = 0;
    cube().OnFailedEvent.Subscribe([&](InSceneAdCube*) { ++failed; });
    ASSERT_TRUE(h.StepUntil([&] { return failed == 1; }, 120));
    EXPECT_FALSE(cube().hasProvider());
    EXPECT_FALSE(Active("Cube/Loading"));
    EXPECT_EQ(provider().releases, 0) << "nothing to release without an ad";

    Reenable();
    // Request 1 came from the load and request 2 from enabling the cube again. Had the failed
    // provider been kept, the cube would have asked for nothing.
    EXPECT_EQ(provider().requests, 2);
    ASSERT_TRUE(h.StepUntil([&] { return failed == 2; }, 120));

    // Pausing and resuming together raise the count from 2 to 3, so only one of the two calls
    // asks. This request is filled, which shows that earlier failures do not block a later ad.
    provider().SetFills(true);
    cube().OnApplicationPause(true);
    cube().OnApplicationPause(false);  // resume asks again
    EXPECT_EQ(provider().requests, 3);
    StepUntilLoaded();
  }
}

TEST_F(InSceneAdCubeTest, AnErrorAfterTheAdCameReleasesItAndPausesReachTheProvider) {
  Load();
  StepUntilLoaded();
  cube().OnApplicationPause(true);
  cube().OnApplicationPause(false);
  // Two, because the provider is told of the pause and of the resume alike.
  EXPECT_EQ(provider().pauses, 2);
  EXPECT_EQ(provider().requests, 1) << "a resume with a provider serving asks for nothing";
  provider().Fail();
  EXPECT_TRUE(Active("Status/Failed"));
  EXPECT_EQ(provider().releases, 1);
  EXPECT_FALSE(cube().hasProvider());
  // Disabling a cube with an ad releases it too.
  Reenable();
  // A new ad is needed here, since the failure above released the first one and disabling a cube
  // without an ad would release nothing.
  StepUntilLoaded();
  h.Find("Cube")->SetActive(false);
  // One release came from the failure and the second from disabling the cube.
  EXPECT_EQ(provider().releases, 2);
}

TEST_F(InSceneAdCubeTest, AClickOpensOnlyWebLinks) {
  Load();
  StepUntilLoaded();
  // Only the http and https entries are expected to open; other schemes are refused, and so is an
  // empty link, as an ad without a target would have.
  for (const auto& [url, opens] : std::vector<std::pair<std::string, bool>>{{"https://ads.example/cube", true},
                                                                            {"http://ads.example/cube", true},
                                                                            {"javascript:alert(1)", false},
                                                                            {"mailto:ads@example.com", false},
                                                                            {"intent://x", false},
                                                                            {"", false}}) {
    SCOPED_TRACE(url);
    provider().clickUrl = url;
    EXPECT_EQ(provider().Click(), opens);
  }
}

TEST_F(InSceneAdCubeTest, TheProvidersOwnTouchInputIsSwitchedAndAnotherEnabledOneIsLeftAlone) {
  // With no provider no ad arrives, so the cube does not add a touch input by itself and the test
  // decides which ones exist.
  Load(false);
  auto* own = h.Find("Cube")->AddComponent<Zentor::TouchMouseAsGaze>();
  cube().EnableNonVRInput(false);
  EXPECT_FALSE(own->enabled());
  cube().EnableNonVRInput(true);
  EXPECT_TRUE(own->enabled());
  // The cube's own component must be gone before the next part, which asks what happens when the
  // only touch input sits on another object. An enabled one there is enough, so the cube must not
  // add a second.
  engine::Destroy(own);
  h.Step();
  h.Find("Scenery")->AddComponent<Zentor::TouchMouseAsGaze>();
  cube().EnableNonVRInput(true);
  EXPECT_EQ(h.Find("Cube")->GetComponent<Zentor::TouchMouseAsGaze>(), nullptr);
}

// With the framework running: the impression, and a VR switch while the ad shows.
class InSceneAdCubeWorldTest : public AdsWorld {};

TEST_F(InSceneAdCubeWorldTest, AReadyAdIsReportedAsAnInSceneImpressionAndVRRefreshesIt) {
  Launch();
  ASSERT_TRUE(h.LoadSceneJson(CubeScene(true), "cube-scene", -1));
  auto* c = h.Find("Cube")->GetComponent<InSceneAdCube>();
  ASSERT_TRUE(StepUntil([c] { return c->hasAd(); }));
  // Exactly one show event is expected for the ad, while the impressions below are only required
  // to be present and the latest is examined.
  const auto shows = Events("zt_show_inscene");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(Param(shows[0], "provider"), "local");
  const auto impressions = Events("zt_ad_impression");
  ASSERT_FALSE(impressions.empty());
  EXPECT_EQ(Param(impressions.back(), "type"), "insceneAdcube");
  EXPECT_EQ(Param(impressions.back(), "paid"), "True");

  auto* p = h.Find("Provider")->GetComponent<LocalCubeProvider>();
  const int before = p->refreshes;
  TurnVROn();
  h.Step(2);
  // Two frames pass after the switch but only one refresh is added, so the refresh belongs to the
  // change of mode and is not repeated on every frame in VR.
  EXPECT_EQ(p->refreshes, before + 1);
  // The touch input added for flat mode is switched off in VR but stays on the cube.
  EXPECT_FALSE(h.Find("Cube")->GetComponent<Zentor::TouchMouseAsGaze>()->enabled());
}

}  // namespace
}  // namespace kivra::test
