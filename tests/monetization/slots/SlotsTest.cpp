// The billboards' CPM settings, waiting for a scene's billboards, the corner ad on the facade's
// corner state, the badge, and billboards switched off with ads.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/time/Time.h"
#include "monetization/ads/support/AdsWorld.h"
#include "monetization/dev/ScriptedBillboardProvider.h"
#include "monetization/facade/ztAds.h"
#include "monetization/slots/BillboardAd.h"
#include "monetization/slots/CornerAd.h"
#include "monetization/slots/SlotScenes.h"
#include "monetization/slots/UIBadgeAd.h"
#include "monetization/slots/WaitBillboardAds.h"

namespace kivra::test {
namespace {

using slots::Board;
using slots::Provider;
using slots::Scene;
using Zentor::AdState;
using Zentor::LayoutAdType;
using ZT::Ads::API::ztAds;

// Adds typed component lookup to AdsWorld. Tests that change remoteValues or profile do so before
// Launch(), and load their scene after it, so the settings are in place when the components start.
class SlotsTest : public AdsWorld {
 protected:
  template <class T>
  T* Get(const std::string& path) {
    // Gives nullptr both when the path matches no object and when the object lacks the component,
    // so a test asserts the result wherever a missing object should fail cleanly.
    engine::GameObject* go = h.Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
};

// ---- CPM settings ----

struct CpmCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> settings;
  // Both ends are inclusive and must both turn up among the draws; a case with a fixed CPM sets
  // them equal.
  int low, high;  // the range every draw falls in
};

class CpmConfigTest : public SlotsTest, public ::testing::WithParamInterface<CpmCase> {};

TEST_P(CpmConfigTest, TheCpmComesFromTheSettingsOrARandomDrawInTheirRange) {
  // The provider is named "Scripted" while the keys say zt_scripted_, so the name's case does not
  // carry over into the key.
  remoteValues = GetParam().settings;
  Launch();
  ASSERT_TRUE(h.LoadSceneJson(Scene({Provider("Scripted", 4)}), "cpm"));
  auto* p = Get<Zentor::ScriptedBillboardProvider>("Scripted");
  ASSERT_NE(p, nullptr);
  std::set<int> seen;
  // The set is sorted, so its first and last elements are the lowest and highest draw. With five
  // values, 2 to 6, an even draw misses a given end 300 times running with a chance of 0.8^300,
  // which is practically zero.
  for (int i = 0; i < 300; ++i) seen.insert(p->GetCpmConfig(4));
  EXPECT_EQ(*seen.begin(), GetParam().low);
  EXPECT_EQ(*seen.rbegin(), GetParam().high);  // both ends are drawn
}

// A range counts only when its ends differ and the high end is not negative. Ends of 3 and 3 are
// passed over for the CPM setting 8, and 2 with -1 falls through to the default 4 because no CPM
// setting is given there. The text "lots" also ends at 4 rather than 0.
INSTANTIATE_TEST_SUITE_P(
    Settings, CpmConfigTest,
    ::testing::Values(
        CpmCase{"NoSettingsGiveTheDefault", {}, 4, 4}, CpmCase{"TheCpmSetting", {{"zt_scripted_cpm", "12"}}, 12, 12},
        CpmCase{"EqualEndsGiveTheCpmSetting",
                {{"zt_scripted_cpmlow", "3"}, {"zt_scripted_cpmhigh", "3"}, {"zt_scripted_cpm", "8"}},
                8,
                8},
        CpmCase{"ARangeIsDrawnWithBothEnds", {{"zt_scripted_cpmlow", "2"}, {"zt_scripted_cpmhigh", "6"}}, 2, 6},
        CpmCase{"ANegativeHighGivesTheCpmSetting", {{"zt_scripted_cpmlow", "2"}, {"zt_scripted_cpmhigh", "-1"}}, 4, 4},
        CpmCase{"UnreadableNumbersGiveTheirDefaults", {{"zt_scripted_cpm", "lots"}}, 4, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotsTest, AProviderWhoseCpmSettingIsNegativeDoesNotTakePart) {
  // Both providers would fill without delay, and "skip" has the larger default, 10 against 1. Its
  // setting of -1 overrides that default and keeps it out, which leaves "take" as the loaded one.
  remoteValues = {{"zt_skip_cpm", "-1"}};
  Launch();
  ASSERT_TRUE(h.LoadSceneJson(Scene({Board({}, {Provider("skip", 10, true), Provider("take", 1, true)})}), "cpm"));
  h.Step(2);
  EXPECT_EQ(Get<Zentor::BillboardAd>("Board")->loadedProvider(), "take");
}

// ---- Waiting for billboards ----

engine::Json Waiter(float timeOut = 8) {
  // The time-out is in seconds, as the 7.9 and 8.1 second checks below rely on.
  return {{"name", "Waiter"}, {"components", {{{"type", "WaitBillboardAds"}, {"timeOut", timeOut}}}}};
}

// Works on its own copy of the board, so several differently named boards can share a scene.
// Board() writes the overlay paths as "Board/...", so they have to be rewritten with the root's
// name or they would point at no object. Index 0 relies on Board() giving the root a single
// component, the billboard.
engine::Json Named(engine::Json board, const std::string& name) {
  board["name"] = name;
  board["components"][0]["loadingOverlay"] = name + "/Loading";
  board["components"][0]["adLabelOverlay"] = name + "/Label";
  return board;
}

class WaitBillboardAdsTest : public SlotsTest {
 protected:
  Zentor::WaitBillboardAds* LoadWith(const std::vector<engine::Json>& objects) {
    EXPECT_TRUE(h.LoadSceneJson(Scene(objects), "wait"));
    auto* w = Get<Zentor::WaitBillboardAds>("Waiter");
    // Listens after the load but before the first step, so a ready raised in the very first frame
    // is still recorded.
    if (w) w->OnReady.AddListener([this] { readyAtFrame.push_back(engine::Time::frameCount()); });
    return w;
  }
  // One entry for each time OnReady is raised; the tests use the size as a count.
  std::vector<int> readyAtFrame;
};

TEST_F(WaitBillboardAdsTest, ReadyAsSoonAsEveryBillboardHasReported) {
  Launch();
  auto* w = LoadWith({Waiter(), Named(Board({}, {Provider("a", 1, false, 2)}), "One"),
                      Named(Board({}, {Provider("b", 1, true, 6)}), "Two")});
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->billboards.size(), 2u);  // every billboard of the scene
  // "a" answers without an ad after 2 frames and "b" with one after 6. At frame 4 only "a" has
  // reported, so a failure to fill counts as a report too; by frame 10 both have.
  h.Step(4);
  EXPECT_EQ(w->readyCount, 1);
  EXPECT_TRUE(readyAtFrame.empty());
  h.Step(6);
  EXPECT_EQ(w->readyCount, 2);
  ASSERT_EQ(readyAtFrame.size(), 1u);
  h.Step(600);
  EXPECT_EQ(readyAtFrame.size(), 1u);  // once
}

TEST_F(WaitBillboardAdsTest, WithoutBillboardsReadyAtStart) {
  Launch();
  ASSERT_NE(LoadWith({Waiter()}), nullptr);
  // With nothing to count, the event comes in the first step instead of after the 8 second
  // time-out.
  h.Step();
  EXPECT_EQ(readyAtFrame.size(), 1u);
}

TEST_F(WaitBillboardAdsTest, ABillboardThatNeverReportsIsWaitedForUntilTheTimeOut) {
  Launch();
  auto* w = LoadWith({Waiter(8), Named(Board({}, {Provider("silent", 1, true, -1)}), "One")});
  ASSERT_NE(w, nullptr);
  // The two steps bracket the time-out of 8 seconds: nothing at 7.9, raised by 8.1. The provider's
  // answerFrames of -1 keeps the billboard from reporting at all.
  StepSeconds(7.9);
  EXPECT_TRUE(readyAtFrame.empty());
  StepSeconds(0.2);
  EXPECT_EQ(readyAtFrame.size(), 1u);
  // Raises the event again within the call, even though the time-out has already raised it; the
  // once-only rule covers just the automatic path.
  w->TriggerReady();  // on demand
  EXPECT_EQ(readyAtFrame.size(), 2u);
}

TEST_F(WaitBillboardAdsTest, OnlyTheListedBillboardsCount) {
  Launch();
  engine::Json waiter = Waiter();
  // Billboards are listed by object path. "Two" stays silent, so if it counted, nothing would be
  // raised within these 3 frames.
  waiter["components"][0]["billboards"] = {"One"};
  auto* w = LoadWith({waiter, Named(Board({}, {Provider("quick", 1)}), "One"),
                      Named(Board({}, {Provider("silent", 1, true, -1)}), "Two")});
  ASSERT_NE(w, nullptr);
  h.Step(3);
  EXPECT_EQ(readyAtFrame.size(), 1u);
}

// ---- Corner ad and badge ----

TEST_F(SlotsTest, ACornerAdWithTheDefaultsRaisesOnLoadAndThenWaitsForGood) {
  Launch();
  EXPECT_EQ(ztAds::GetLayoutAdState(LayoutAdType::CornerAd), AdState::NoAd);
  // Both corner ads share the one facade state for LayoutAdType::CornerAd, so what the first does
  // decides what the second finds.
  ASSERT_TRUE(h.LoadSceneJson(Scene({{{"name", "Corner"}, {"components", {{{"type", "CornerAd"}}}}},
                                     {{"name", "Second"}, {"components", {{{"type", "CornerAd"}}}}}}),
                              "corner"));
  std::vector<std::string> events;
  for (const char* path : {"Corner", "Second"}) {
    auto* c = Get<Zentor::CornerAd>(path);
    ASSERT_NE(c, nullptr);
    const std::string who = path;
    c->OnLoad.AddListener([&events, who] { events.push_back(who + " load"); });
    c->OnLoadComplete.AddListener([&events, who] { events.push_back(who + " complete"); });
    c->OnShow.AddListener([&events, who] { events.push_back(who + " show"); });
    c->OnFail.AddListener([&events, who] { events.push_back(who + " fail"); });
  }
  StepSeconds(30);
  // The first preloads; the second finds the state Loading and waits to show.
  EXPECT_EQ(events, (std::vector<std::string>{"Corner load"}));
  EXPECT_EQ(ztAds::GetLayoutAdState(LayoutAdType::CornerAd), AdState::Loading);
  // A manual show raises OnShow within the call, although the state is still Loading and no load
  // has completed.
  Get<Zentor::CornerAd>("Corner")->TriggerShow();
  EXPECT_EQ(events.back(), "Corner show");
}

TEST_F(SlotsTest, TheBadgeHidesItselfAndShowsASpriteAttachedToIt) {
  Launch();
  ASSERT_TRUE(h.LoadSceneJson(
      Scene({{{"name", "Badge"},
              {"components", {{{"type", "UIBadgeAd"}, {"imgBadge", "Badge/Image"}}}},
              {"children", {{{"name", "Image"}, {"components", {{{"type", "Image"}, {"color", {0, 0, 0, 0.5}}}}}}}}}}),
      "badge"));
  h.Step();
  EXPECT_FALSE(h.Find("Badge")->activeSelf());
  auto* badge = Get<Zentor::UIBadgeAd>("Badge");
  // The image starts as half-transparent black, so the check for white shows that attaching a
  // sprite also clears the tint that would otherwise darken it.
  engine::Texture2D texture(4, 4);
  engine::Sprite* sprite = engine::Sprite::Create(&texture, engine::Rect(0, 0, 4, 4));
  badge->OnAttachSprite(sprite);
  EXPECT_TRUE(badge->_loaded);
  EXPECT_EQ(badge->imgBadge->sprite.get(), sprite);
  EXPECT_EQ(badge->imgBadge->color, engine::Color::white);
}

// ---- Ads off ----

TEST_F(SlotsTest, WithAdsOffTheTerminatorSwitchesBillboardsOffBeforeTheyStart) {
  // Set before Launch() so that the flag is known by the time the scene's objects start.
  profile["flags"] = {"noads"};
  Launch();
  // The board stands before the terminator in the scene, so switching it off must not depend on
  // the order of objects. The provider would fill at once; the idle state and the absent loading
  // line show that no load began.
  ASSERT_TRUE(h.LoadSceneJson(Scene({Board({}, {Provider("p", 1, true)}),
                                     {{"name", "Terminator"}, {"components", {{{"type", "AdTerminator"}}}}}}),
                              "noads"));
  h.Step(5);
  EXPECT_FALSE(h.Find("Board")->activeSelf());
  EXPECT_EQ(Get<Zentor::BillboardAd>("Board")->StateName(), "idle");
  EXPECT_FALSE(h.log().Contains("Loading... p"));
}

}  // namespace
}  // namespace kivra::test
