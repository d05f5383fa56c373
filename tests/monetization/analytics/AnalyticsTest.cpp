// The analytics facade: the name rule, typed parameters in order, the readiness gate and the
// ad-revenue records that bypass it, user properties, the ad impression records of every ad
// type, and the ratings store.

#include "monetization/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/resources/ResourcesLoad.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/core/ZtApiState.h"
#include "framework/settings/Settings.h"
#include "framework/vr/VRSystem.h"
#include "framework/vr/VRSystemRuntimeBase.h"
#include "services/analytics/LocalAnalyticsPlatform.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::AnalyticsParameter;
using services::AnalyticsRecord;
using Zentor::Analytics;
using P = AnalyticsParameter;

// Uses the bare engine harness without launching the framework, so the readiness signal and the VR
// system are put into the shared state by hand where a test needs them.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name "menu" and the index 2 come back as the "scene" and "scene_number" parameters in
    // the records checked below.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "menu", 2));
    SetReady(true);
  }
  // Sets the signal in the shared framework state that the facade checks before it sends ordinary
  // events and user properties.
  static void SetReady(bool ready) { engine::Static<Zentor::ZtApiState>().signals->firebaseReady = ready; }
  static services::LocalAnalyticsPlatform& Platform() { return services::LocalAnalyticsPlatform::Current(); }
  // Returns a copy, so a list taken earlier does not change when more is sent or the platform is
  // cleared.
  static std::vector<AnalyticsRecord> Records() { return Platform().records(); }

  EngineHarness h;
};

TEST_F(AnalyticsTest, NameRule) {
  struct Case {
    const char* name;
    bool toLower;
    const char* converted;
  };
  // Spaces are dropped, while "-" and "." become "_". Lower case is applied only on request, so
  // "Menu Open-Now.First" gives "menuopen_now_first" or "MenuOpen_Now_First". A name of spaces
  // alone ends up empty.
  const Case cases[] = {
      {"Menu Open-Now.First", true, "menuopen_now_first"},
      {"Menu Open-Now.First", false, "MenuOpen_Now_First"},
      {"zt.show-ad", true, "zt_show_ad"},
      {"scene-number", true, "scene_number"},
      {"vrEnabled", true, "vrenabled"},
      {"zt_buildprofile", false, "zt_buildprofile"},
      {"  ", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Analytics::ConvertFirebaseEvent(c.name, c.toLower), c.converted);
  }
}

TEST_F(AnalyticsTest, ParametersKeepTheirTypesAndOrder) {
  // One parameter of each accepted kind, given in an order that is not alphabetical, so that
  // sorting would be noticed.
  Analytics::TrackEvent("Menu.Open", {{"Count-Int", 3},
                                      {"big", int64_t{1} << 40},
                                      {"ratio", 2.5f},
                                      {"tenth", 0.1f},
                                      {"precise", 0.25},
                                      {"flag", true},
                                      {"off", false},
                                      {"empty", ""},
                                      {"none", nullptr},
                                      {"name", std::string("Ann")}});
  const auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, "menu_open");
  // Parameter names follow the event name rule. Whole numbers stay integers, also beyond 32 bits
  // (1 << 40), and floats are widened to double, so 0.1f arrives as the float's exact value and
  // not as 0.1. Booleans become "True" or "False", and both empty text and null become "-".
  EXPECT_EQ(records[0].parameters, (std::vector<AnalyticsParameter>{
                                       P::Integer("count_int", 3),
                                       P::Integer("big", int64_t{1} << 40),
                                       P::Double("ratio", 2.5),
                                       P::Double("tenth", 0.100000001490116119384765625),
                                       P::Double("precise", 0.25),
                                       P::Text("flag", "True"),
                                       P::Text("off", "False"),
                                       P::Text("empty", "-"),
                                       P::Text("none", "-"),
                                       P::Text("name", "Ann"),
                                   }));
}

TEST_F(AnalyticsTest, NothingIsSentBeforeThePlatformIsReadyExceptAdRevenue) {
  // Undoes the fixture's setup, so that everything up to the ad value call meets a closed gate.
  SetReady(false);
  Analytics::TrackEvent("a");
  Analytics::TrackEvent("b", {{"x", 1}});
  Analytics::TrackUserProperty("cash", "10");
  Analytics::TrackAdImpression("max", 0, true, "");
  Analytics::TrackRating(4, "");
  EXPECT_TRUE(Records().empty());
  EXPECT_EQ(Analytics::GetRatingCount(), 1);  // the rating is still stored

  Zentor::AdUserLevelData data{"Odeeo", "Odeeo", "Audio", "AudioUnit", "USD", 0.0025, "audio_placement"};
  Analytics::TrackAdValue(data);
  const auto records = Records();
  // One call sends two records. The second repeats the values of the first and adds "ad_type"; the
  // placement is in neither.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, "ad_impression");
  EXPECT_EQ(records[0].parameters,
            (std::vector<AnalyticsParameter>{P::Text("ad_platform", "Odeeo"), P::Text("ad_source", "Odeeo"),
                                             P::Text("ad_unit_name", "AudioUnit"), P::Text("ad_format", "Audio"),
                                             P::Text("currency", "USD"), P::Double("value", 0.0025)}));
  EXPECT_EQ(records[1].name, "ad_value");
  EXPECT_EQ(records[1].parameters,
            (std::vector<AnalyticsParameter>{P::Text("ad_platform", "Odeeo"), P::Text("ad_source", "Odeeo"),
                                             P::Text("ad_unit_name", "AudioUnit"), P::Text("ad_format", "Audio"),
                                             P::Text("ad_type", "audio"), P::Text("currency", "USD"),
                                             P::Double("value", 0.0025)}));
}

TEST_F(AnalyticsTest, AdRevenueWithoutFormatSourceOrCurrencySendsNothing) {
  const Zentor::AdUserLevelData full{"MAX", "AppLovin", "Interstitial", "unit", "USD", 0.01, ""};
  // Each pass starts from the complete data and blanks one field through a member pointer, so a
  // missing record can be put down to that field alone.
  for (auto field :
       {&Zentor::AdUserLevelData::adFormat, &Zentor::AdUserLevelData::adSource, &Zentor::AdUserLevelData::currency}) {
    Zentor::AdUserLevelData data = full;
    data.*field = "";
    Analytics::TrackAdValue(data);
  }
  EXPECT_TRUE(Records().empty());
  Zentor::AdUserLevelData noPlatform = full;
  noPlatform.adPlatform = "";
  Analytics::TrackAdValue(noPlatform);
  // Two records are what a single accepted call sends.
  EXPECT_EQ(Records().size(), 2u);  // only those three are required; names and values go as they are
}

TEST_F(AnalyticsTest, UserPropertiesKeepTheCaseOfTheirNamesAndTheirValues) {
  Analytics::TrackUserProperty("Menu Open-Now.First", "Some Value");
  Analytics::TrackUserProperty("xp_level", "");
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_FALSE(records[0].isEvent());
  // The name rule runs here without lower case: the space goes and the separators become "_", but
  // the capitals stay. The value is not converted at all.
  EXPECT_EQ(records[0].name, "MenuOpen_Now_First");
  EXPECT_EQ(records[0].value, "Some Value");
  // An empty value stays empty, unlike an empty event parameter, which is sent as "-".
  EXPECT_EQ(records[1].value, "");
}

TEST_F(AnalyticsTest, TheFrameworkReachesTheSameRulesThroughItsInterface) {
  auto* go = engine::GameObject::Create("[analytics]");
  // Created by its registered type name and used only through the interface, as framework code
  // does without knowing the class. The cast gives null if the component does not implement it.
  auto* service = dynamic_cast<Zentor::IAnalyticsService*>(go->AddComponent("Analytics"));
  ASSERT_NE(service, nullptr);
  service->TrackEvent("trx.fps", {{"fps", 30}});
  service->TrackEvent("menu.open");
  service->TrackUserProperty("Done_trxtab", "2");
  const auto records = Records();
  ASSERT_EQ(records.size(), 3u);
  // Events sent through the interface get the same conversion as direct calls, while the user
  // property keeps its capital letter.
  EXPECT_EQ(records[0].name, "trx_fps");
  EXPECT_EQ(records[0].parameters, (std::vector<AnalyticsParameter>{P::Integer("fps", 30)}));
  EXPECT_EQ(records[1].name, "menu_open");
  EXPECT_EQ(records[2].name, "Done_trxtab");
}

TEST_F(AnalyticsTest, ImpressionRecordsForEveryAdType) {
  struct Case {
    int type;
    const char* show;
    const char* typeName;
  };
  // Type 3 has a show event of its own but is reported as "interstitial" in the impression.
  // Numbers without an entry, tried here with 9 and -1, fall back to the names of type 0.
  const Case cases[] = {
      {0, "zt_show_ad", "interstitial"},
      {1, "zt_show_rwd_video", "rewardedVideo"},
      {2, "zt_show_vr_ad", "vrAd"},
      {3, "zt_show_experience", "interstitial"},
      {4, "zt_show_inscene", "insceneAdcube"},
      {5, "zt_show_tile", "nativeTile"},
      {6, "zt_show_corner_ad", "cornerAd"},
      {7, "zt_show_billboard", "billboard"},
      {9, "zt_show_ad", "interstitial"},
      {-1, "zt_show_ad", "interstitial"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Cleared for each case, so that the count of two and the indexes below belong to this case
    // only.
    Platform().ClearRecords();
    // Type 5 is the one case that is unpaid and names a customer, so both forms of "paid" and
    // "customer" are covered; an empty customer is sent as "-".
    Analytics::TrackAdImpression("max", c.type, c.type != 5, c.type == 5 ? "acme" : "");
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, c.show);
    EXPECT_EQ(records[0].parameters, (std::vector<AnalyticsParameter>{
                                         P::Text("provider", "max"), P::Text("customer", c.type == 5 ? "acme" : "-"),
                                         P::Text("scene", "menu"), P::Integer("scene_number", 2)}));
    EXPECT_EQ(records[1].name, "zt_ad_impression");
    // The comparison includes the order, which differs between the two records: the customer comes
    // second in the show event and last in the impression. "vrenabled" is "False" because this
    // test sets up no VR system.
    EXPECT_EQ(records[1].parameters, (std::vector<AnalyticsParameter>{
                                         P::Text("provider", "max"), P::Text("type", c.typeName),
                                         P::Text("paid", c.type != 5 ? "True" : "False"), P::Text("vrenabled", "False"),
                                         P::Text("scene", "menu"), P::Text("customer", c.type == 5 ? "acme" : "-")}));
  }
}

// A VR runtime that is always in stereo.
class StereoRuntime : public Zentor::VRSystemRuntimeBase {
 public:
  bool IsVREnabled() const override { return true; }
};

TEST_F(AnalyticsTest, TheImpressionRecordSaysWhetherVRIsOn) {
  auto* vr = engine::GameObject::Create("[vr]")->AddComponent<Zentor::VRSystem>();
  vr->UseRuntime(std::make_unique<StereoRuntime>());
  // The facade finds the VR system through the shared state, so creating the object is not enough;
  // it has to be entered here.
  engine::Static<Zentor::ZtApiState>().vr = engine::Ref<Zentor::VRSystem>(vr);
  Analytics::TrackAdImpression("max", 2, true, "");
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, "zt_show_vr_ad");
  // Index 3 follows "provider", "type" and "paid".
  EXPECT_EQ(records[1].parameters[3], P::Text("vrenabled", "True"));
}

TEST_F(AnalyticsTest, RatingsAreSentAndKeptAsARunningAverage) {
  // Before any rating the last one reads as -1 while the count reads as 0.
  EXPECT_EQ(Analytics::GetLastRating(), -1);
  EXPECT_EQ(Analytics::GetRatingCount(), 0);
  Analytics::TrackRating(4, "");
  Analytics::TrackRating(2, "ride");
  Analytics::TrackRating(3, "ride");
  EXPECT_EQ(Analytics::GetRatingCount(), 3);
  EXPECT_EQ(Analytics::GetLastRating(), 3);
  // The average moves with each rating: 4, then (4 + 2) / 2 = 3, then (3 * 2 + 3) / 3 = 3.
  EXPECT_FLOAT_EQ(Analytics::GetAverageRating(), 3.0f);
  const auto records = Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].name, "zt_rating");
  // An empty topic is sent as "default".
  EXPECT_EQ(records[0].parameters,
            (std::vector<AnalyticsParameter>{P::Integer("rating", 4), P::Text("topic", "default"),
                                             P::Text("scene", "menu"), P::Integer("scene_number", 2)}));
  EXPECT_EQ(records[1].parameters[1], P::Text("topic", "ride"));

  // Stored across launches.
  h.Relaunch();
  EXPECT_EQ(Analytics::GetRatingCount(), 3);
  // The fallback of 0 differs from the expected 3, so a missing key would fail the check.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Analytics::kLastRatingKey, 0), 3);
}

TEST_F(AnalyticsTest, ADamagedAverageStartsAgainFromTheNewRating) {
  engine::PlayerPrefs::SetInt(Analytics::kRatingsCountKey, 2);
  // A stored NaN would otherwise spread into every later average, since any sum with NaN is NaN.
  engine::PlayerPrefs::SetFloat(Analytics::kAverageRatingKey, std::nanf(""));
  Analytics::StoreRating(5);
  EXPECT_EQ(Analytics::GetRatingCount(), 3);
  // The damaged average counts as 0 while the count goes on from 2: (0 * 2 + 5) / 3, about 1.67.
  EXPECT_FLOAT_EQ(Analytics::GetAverageRating(), 5.0f / 3.0f);
}

TEST_F(AnalyticsTest, TheOperationsThatSendNothing) {
  // The platform is ready here, so the empty list is not the gate's doing: these overloads accept
  // their arguments and send no record.
  Analytics::TrackEvent("zt.level", 1.5f);
  Analytics::TrackAdReward(100);
  Analytics::TrackGameProgress(Analytics::ProgressionStatus::Start, "c", "l", 1);
  Analytics::TrackGameProgress(Analytics::ProgressionStatus::Complete, "c", "l", "cp", 2);
  EXPECT_TRUE(Records().empty());
}

TEST_F(AnalyticsTest, SystemInitTakesTheProfilesGameAnalyticsSwitch) {
  auto* settings = engine::GameObject::Create("[settings]")->AddComponent<Zentor::Settings>();
  auto* profile = engine::Resources::Load<Zentor::BuildProfile>("Settings/Profiles/Kivra_GooglePlay");
  ASSERT_NE(profile, nullptr);
  // Set on the loaded profile before the message is sent, because the switch is read from the
  // settings while SystemInit is handled.
  profile->gameAnalytics = true;
  settings->buildProfile = engine::Ref<Zentor::BuildProfile>(profile);
  auto* analytics = engine::GameObject::Create("[analytics]")->AddComponent<Analytics>();
  // The handler is found by name, and the settings travel as a plain engine object, hence the cast
  // to the base type.
  analytics->gameObject()->SendMessage("SystemInit", engine::Value(static_cast<engine::Object*>(settings)));
  EXPECT_TRUE(analytics->gaEnabled);
  // The handler ran exactly once for the one message, and setting up sends no record by itself.
  EXPECT_EQ(analytics->systemInit().count, 1);
  EXPECT_TRUE(Records().empty());
}

}  // namespace
}  // namespace kivra::test
