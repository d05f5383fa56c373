// Billboards: the start modes, the load that runs once, the providers' CPM order, the fill and
// no-ad reports with the loading overlay and the ad label, and the shipped providers that decline.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/time/Time.h"
#include "monetization/ads/support/AdsWorld.h"
#include "monetization/dev/ScriptedBillboardProvider.h"
#include "monetization/slots/AdMixBillboard.h"
#include "monetization/slots/BillboardAd.h"
#include "monetization/slots/SlotScenes.h"

namespace kivra::test {
namespace {

using slots::Board;
using slots::Carrying;
using slots::Provider;
using slots::Scene;
using Zentor::BillboardAd;
using Zentor::ScriptedBillboardProvider;

// Follows a billboard from its start mode through its chain of providers to a ready or failed
// report. Tests call Launch, load a small JSON scene and then step frames; Load adds its listeners
// before the first step, so events holds the callbacks in order from "start" on. Scripted
// providers answer with or without an ad after a set number of frames, and their load counts and
// the log show who was asked. A parameterised subclass runs one check over several ways to fail,
// and the last test asks the shipped providers directly, without a billboard.
class BillboardAdTest : public AdsWorld {
 protected:
  // Loads the scene and listens to the billboard at `path` before its scene starts.
  BillboardAd* Load(const std::string& scene, const std::string& path = "Board") {
    // An EXPECT, because ASSERT cannot be used in a function that returns a value. Callers check
    // the returned pointer for null instead.
    EXPECT_TRUE(h.LoadSceneJson(scene, "billboards"));
    BillboardAd* b = Billboard(path);
    if (!b) return nullptr;
    b->OnStart.AddListener([this] { events.push_back("start"); });
    b->OnLoading.AddListener([this] { events.push_back("loading"); });
    b->OnAdReady.AddListener([this] { events.push_back("ready"); });
    b->OnAdFailed.AddListener([this] { events.push_back("failed"); });
    return b;
  }
  BillboardAd* Billboard(const std::string& path) {
    engine::GameObject* go = h.Find(path);
    return go ? go->GetComponent<BillboardAd>() : nullptr;
  }
  ScriptedBillboardProvider* ProviderAt(const std::string& path) {
    engine::GameObject* go = h.Find(path);
    return go ? go->GetComponent<ScriptedBillboardProvider>() : nullptr;
  }
  // A missing object reads as inactive, so false covers both hidden and absent.
  bool Active(const std::string& path) {
    engine::GameObject* go = h.Find(path);
    return go && go->activeSelf();
  }
  // Keeps the log's order and just two kinds of line, the one for asking a provider and the one
  // for its answer, so that a test can compare the whole chain at once.
  std::vector<std::string> LoadingLines() {
    std::vector<std::string> out;
    for (const auto& line : h.log().Messages())
      if (line.starts_with("Loading... ") || line.starts_with("... ")) out.push_back(line);
    return out;
  }

  std::vector<std::string> events;
};

TEST_F(BillboardAdTest, WithTheShippedProvidersABillboardFailsInItsFirstFramesWithoutAnImpression) {
  Launch();
  BillboardAd* b =
      Load(Scene({Board({}, {Carrying("AdMix", "AdMixBillboard"), Carrying("Adverty", "AdvertyBillboard"),
                             Carrying("Anzu", "AnzuBillboard"), Carrying("OmniVirt", "OmniVirtBillboard")})}));
  ASSERT_NE(b, nullptr);
  h.Step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "loading", "failed"}));
  // All four providers return -1 from Init and are left out, so the list is empty and the failure
  // comes without a single load.
  EXPECT_TRUE(b->providers.empty());
  EXPECT_TRUE(LoadingLines().empty());  // nobody was asked
  EXPECT_FALSE(Active("Board/Loading"));
  EXPECT_EQ(b->StateName(), "failed");
  EXPECT_TRUE(Events("zt_show_billboard").empty());
}

TEST_F(BillboardAdTest, WhenCreatedItHidesItsEditorChildrenAndTheAdLabel) {
  Launch();
  // Manual mode keeps the billboard from loading and no frame is stepped, so whatever is hidden
  // below was hidden by creating the billboard.
  engine::Json board = Board({{"showMode", "Manual"}}, {});
  board["children"].push_back({{"name", "@@editor@@"}});
  ASSERT_NE(Load(Scene({board})), nullptr);
  EXPECT_FALSE(Active("Board/@@editor@@"));
  EXPECT_FALSE(Active("Board/Label"));
  EXPECT_TRUE(Active("Board/Providers"));
}

// Each failure hides the loading overlay before OnAdFailed.
struct FailureCase {
  const char* name;
  std::string scene;
  const char* logLine;  // a line the failure writes, or ""
};

class BillboardFailureTest : public BillboardAdTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BillboardFailureTest, EveryFailureHidesTheLoadingOverlayAndRaisesOnAdFailed) {
  Launch();
  BillboardAd* b = Load(GetParam().scene);
  ASSERT_NE(b, nullptr);
  bool overlayWasShown = false;
  b->OnLoading.AddListener([&overlayWasShown] { overlayWasShown = true; });
  h.Step(3);
  EXPECT_TRUE(overlayWasShown);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "loading", "failed"}));
  EXPECT_FALSE(Active("Overlay")) << "the loading overlay is left on";
  // An empty logLine starts with the terminating zero, so cases without a line skip the log check.
  if (*GetParam().logLine) {
    EXPECT_TRUE(h.log().Contains(GetParam().logLine));
  }
}

// Changes its own copy of the board and expects the billboard to be the first component. The path
// names an object at the scene's root, outside the board, so hiding the board's own children would
// not be enough to pass.
engine::Json WithOverlayOutside(engine::Json board) {
  board["components"][0]["loadingOverlay"] = "Overlay";
  return board;
}

const engine::Json kOverlay = {{"name", "Overlay"}, {"active", false}};

// Each case fails at a different stage. NoPlacement has a provider with an ad, so only the empty
// tag can stop it. NoChildren has nowhere to look for providers. In EveryProviderDeclines both
// have ads, but their negative CPMs rule them out. In the last case b is asked first at CPM 2 and
// answers after two frames, then a at 1, whose line ends the log. The names become part of the
// test names, so they must stay plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Failures, BillboardFailureTest,
    ::testing::Values(
        FailureCase{"NoPlacement",
                    Scene({WithOverlayOutside(Board({{"placementTag", ""}}, {Provider("p", 5, true)})), kOverlay}),
                    "Billboard Placement not set"},
        FailureCase{
            "NoChildren",
            Scene({{{"name", "Board"}, {"components", {{{"type", "BillboardAd"}, {"loadingOverlay", "Overlay"}}}}},
                   kOverlay}),
            ""},
        FailureCase{
            "EveryProviderDeclines",
            Scene({WithOverlayOutside(Board({}, {Provider("a", -1, true), Provider("b", -5, true)})), kOverlay}), ""},
        FailureCase{"EveryProviderHasNoAd",
                    Scene({WithOverlayOutside(Board({}, {Provider("a", 1), Provider("b", 2, false, 2)})), kOverlay}),
                    "... a Done [NoAd]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BillboardAdTest, ProvidersAreTriedByCpmHighestFirstAndEqualOnesInChildOrder) {
  Launch();
  // The arguments of Provider are the name, the CPM, whether it has an ad, and how many frames its
  // answer takes, with -1 for never. Without the third argument it has no ad.
  BillboardAd* b = Load(Scene({Board(
      {}, {Provider("first", 5), Provider("second", 10), Provider("third", -1), Provider("fourth", 10, false, 1)})}));
  ASSERT_NE(b, nullptr);
  h.Step(4);
  // Second and fourth tie at 10 and keep their child order, then first follows at 5. Fourth takes
  // a frame to answer, and first is not asked until it has, so the chain runs strictly one at a
  // time.
  EXPECT_EQ(LoadingLines(),
            (std::vector<std::string>{"Loading... second", "... second Done [NoAd]", "Loading... fourth",
                                      "... fourth Done [NoAd]", "Loading... first", "... first Done [NoAd]"}));
  // The negative CPM takes third out before any loading, which leaves three providers in the list.
  EXPECT_EQ(ProviderAt("Board/Providers/third")->loadCount, 0);
  ASSERT_EQ(b->providers.size(), 3u);
  EXPECT_EQ(events.back(), "failed");
}

TEST_F(BillboardAdTest, TheFirstProviderWithAnAdEndsTheChainWithItsImpressionAndLabel) {
  Launch();
  // Empty is asked first at CPM 9 and has nothing, then house at 7 fills the slot after two
  // frames. Late also has an ad, but a filled slot ends the chain before its turn.
  BillboardAd* b =
      Load(Scene({Board({}, {Provider("empty", 9), Provider("house", 7, true, 2), Provider("late", 1, true)})}));
  ASSERT_NE(b, nullptr);
  h.Step();
  EXPECT_TRUE(Active("Board/Loading"));  // the house provider answers two frames later
  h.Step(3);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "loading", "ready"}));
  EXPECT_EQ(b->loadedProvider(), "house");
  EXPECT_EQ(ProviderAt("Board/Providers/late")->loadCount, 0);
  EXPECT_FALSE(Active("Board/Loading"));
  EXPECT_TRUE(Active("Board/Label"));
  EXPECT_TRUE(h.log().Contains("... house Done [OK]"));
  const auto shows = Events("zt_show_billboard");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(Param(shows[0], "provider"), "house");
  const auto impressions = Events("zt_ad_impression");
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(Param(impressions[0], "type"), "billboard");
  EXPECT_EQ(Param(impressions[0], "paid"), "True");
}

TEST_F(BillboardAdTest, AnAdWithoutALabelHidesTheLabelOverlay) {
  Launch();
  engine::Json provider = Provider("quiet", 3, true);
  // The flag belongs to the scripted provider, which must be the object's first component. The
  // label shown in the test above depends on the provider asking for it.
  provider["components"][0]["requiresLabel"] = false;
  ASSERT_NE(Load(Scene({Board({}, {provider})})), nullptr);
  h.Step(2);
  EXPECT_EQ(events.back(), "ready");
  EXPECT_FALSE(Active("Board/Label"));
}

TEST_F(BillboardAdTest, WithoutAProvidersChildTheLastChildHoldsTheProviders) {
  Launch();
  // The provider not-a-root has an ad at CPM 50 and would win on price, but it sits directly under
  // the board. Only the children of Chain, the last child, are candidates, so in-chain wins with a
  // CPM of 1.
  engine::Json board = {
      {"name", "Board"},
      {"components", {{{"type", "BillboardAd"}}}},
      {"children",
       {Provider("not-a-root", 50, true), {{"name", "Chain"}, {"children", {Provider("in-chain", 1, true)}}}}}};
  BillboardAd* b = Load(Scene({board}));
  ASSERT_NE(b, nullptr);
  h.Step(2);
  EXPECT_EQ(b->loadedProvider(), "in-chain");
  EXPECT_EQ(b->rootProviders->gameObject()->name(), "Chain");
}

TEST_F(BillboardAdTest, ASecondLoadBillboardDoesNothing) {
  Launch();
  BillboardAd* b = Load(Scene({Board({{"showMode", "Manual"}}, {Provider("once", 1, false, 3)})}));
  ASSERT_NE(b, nullptr);
  h.Step(5);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));  // manual: waits to be asked
  // The first two calls come back to back, while the answer is still three frames away, and the
  // third comes after the failure. Together they give one load, so a billboard that has failed
  // cannot be started again this way.
  b->LoadBillboard();
  b->LoadBillboard();
  h.Step(5);
  b->LoadBillboard();
  h.Step(5);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "loading", "failed"}));
  EXPECT_EQ(ProviderAt("Board/Providers/once")->loadCount, 1);
}

TEST_F(BillboardAdTest, DelayModeWaitsGameTimeAndStallsWhileTheGameIsPaused) {
  Launch();
  BillboardAd* b = Load(Scene({Board({{"showMode", "Delay"}, {"delay", 2.0}}, {Provider("p", 1)})}));
  ASSERT_NE(b, nullptr);
  h.Step();
  // Five seconds at time scale 0 add nothing to the 2 s delay. Back at scale 1, 1.9 s is still too
  // short, and 0.2 s more brings the total to about 2.1 s.
  engine::Time::SetTimeScale(0.0f);
  StepSeconds(5);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  // The scale is global and not tied to this scene, so it has to go back to 1 before the delay can
  // run on.
  engine::Time::SetTimeScale(1.0f);
  StepSeconds(1.9);
  EXPECT_EQ(events.size(), 1u);
  StepSeconds(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "loading", "failed"}));
}

TEST_F(BillboardAdTest, DistanceModeLoadsOnceTheMainCameraComesWithinTheDistance) {
  Launch();
  engine::Json camera = {{"name", "Main Camera"},
                         {"tag", "MainCamera"},
                         {"transform", {{"position", {0, 0, 60}}}},
                         {"components", {{{"type", "Camera"}}}}};
  // No distance is given here, so the billboard's default applies: the camera at z 60 and at 50.5
  // is too far away, and at 40 it is close enough.
  BillboardAd* b = Load(Scene({Board({{"showMode", "Distance"}}, {Provider("p", 1)}), camera}));
  ASSERT_NE(b, nullptr);
  h.Step(10);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  h.Find("Main Camera")->transform()->SetPosition(engine::Vector3(0, 0, 50.5f));
  h.Step(3);
  EXPECT_EQ(events.size(), 1u);
  h.Find("Main Camera")->transform()->SetPosition(engine::Vector3(0, 0, 40));
  h.Step(3);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "loading", "failed"}));
}

TEST_F(BillboardAdTest, DistanceModeWithoutAMainCameraNeverLoads) {
  Launch();
  ASSERT_NE(Load(Scene({Board({{"showMode", "Distance"}}, {Provider("p", 1)})})), nullptr);
  // With no camera to measure from, the billboard goes on waiting and does not report a failure.
  StepSeconds(2);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
}

TEST_F(BillboardAdTest, AProviderThatNeverAnswersKeepsItsBillboardLoading) {
  Launch();
  BillboardAd* b = Load(Scene({Board({}, {Provider("silent", 4, true, -1), Provider("next", 1, true)})}));
  ASSERT_NE(b, nullptr);
  // Three seconds bring no timeout. The next provider has an ad, but it is asked only after the
  // current one has answered, so the overlay stays on.
  StepSeconds(3);
  EXPECT_EQ(b->StateName(), "loading");
  EXPECT_TRUE(Active("Board/Loading"));
  EXPECT_EQ(ProviderAt("Board/Providers/next")->loadCount, 0);
}

TEST_F(BillboardAdTest, AProviderDestroyedBeforeItAnswersCountsAsNoAd) {
  Launch();
  BillboardAd* b = Load(Scene({Board({}, {Provider("gone", 4, true, -1), Provider("next", 1, true)})}));
  ASSERT_NE(b, nullptr);
  // Two frames get the load of gone under way, with its answer still missing. Destroying its
  // object must then release the chain, or next would never get its turn.
  h.Step(2);
  engine::Destroy(h.Find("Board/Providers/gone"));
  h.Step(3);
  EXPECT_EQ(b->loadedProvider(), "next");
}

// The shipped providers, asked directly: what each does with a load.
TEST_F(BillboardAdTest, TheShippedProvidersDeclineAndAnswerAsTheirNetworksWould) {
  Launch();
  ASSERT_TRUE(
      h.LoadSceneJson(Scene({{{"name", "Providers"},
                              {"children",
                               {Carrying("AdMix", "AdMixBillboard"),
                                Carrying("Adverty", "AdvertyBillboard"),
                                {{"name", "Anzu"}, {"active", false}, {"components", {{{"type", "AnzuBillboard"}}}}},
                                Carrying("OmniVirt", "OmniVirtBillboard")}}}}),
                      "providers"));
  // The field answersAtOnce separates the providers that report no ad within three frames from
  // those that make no callback in that time; label is the value expected from RequiresAdLabel.
  struct Expect {
    const char* path;
    const char* name;
    bool answersAtOnce;
    bool label;
  };
  for (const Expect& e :
       {Expect{"Providers/AdMix", "admix", true, true}, Expect{"Providers/Adverty", "adverty", true, false},
        Expect{"Providers/Anzu", "anzu", false, true}, Expect{"Providers/OmniVirt", "omnivirt", false, true}}) {
    SCOPED_TRACE(e.path);
    auto* p = h.Find(e.path)->GetComponent<Zentor::BillboardAdProvider>();
    ASSERT_NE(p, nullptr);
    // Init gets no billboard and still returns -1, the negative CPM that keeps a provider out of a
    // chain.
    EXPECT_EQ(p->Init(nullptr), -1);
    EXPECT_EQ(p->GetProviderName(), e.name);
    EXPECT_FALSE(p->IsInteractable());
    EXPECT_EQ(p->RequiresAdLabel(), e.label);
    // An inactive provider cannot run routines; the Anzu one activates its own object.
    int answers = 0;
    // Starts as true, so the false expected below can only have come from the callback.
    bool loaded = true;
    p->LoadAd([&](bool ok) {
      ++answers;
      loaded = ok;
    });
    h.Step(3);
    // The exact count also catches a provider that answers twice.
    EXPECT_EQ(answers, e.answersAtOnce ? 1 : 0);
    // Without an answer, loaded still has its starting value and says nothing about the provider.
    if (answers) {
      EXPECT_FALSE(loaded);
    }
  }
  EXPECT_TRUE(h.Find("Providers/Anzu")->activeSelf());
  auto* admix = h.Find("Providers/AdMix")->GetComponent<Zentor::AdMixBillboard>();
  // The name follows this flag at the time of the call: the same component said "admix" in the
  // loop above.
  admix->video = true;
  EXPECT_EQ(admix->GetProviderName(), "admixvid");
}

}  // namespace
}  // namespace kivra::test
