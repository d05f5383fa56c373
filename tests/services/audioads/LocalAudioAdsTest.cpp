// The audio-ad service on this machine: its script from the services file, initialisation,
// filling, playing with the impression's revenue, closing, pauses and the advertiser's link.

#include <algorithm>

#include <gtest/gtest.h>

#include "services/audioads/LocalAudioAds.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::AudioAdsError;
using services::LocalAudioAds;

// Takes LocalAudioAds through initialisation, filling, playing and closing on the harness's
// stepped clock. Tests write into script() before the call that is to follow it, initialise
// through InitializeNow, then create a unit and watch its events. A unit fills by itself after
// fillDelay, Show uses the ad up, and either its length or Close ends it, after which the unit
// fills again. Subscriptions are made before the steps that raise their events, as events are not
// repeated for late listeners.
class LocalAudioAdsTest : public ::testing::Test {
 protected:
  LocalAudioAds& ads() { return LocalAudioAds::Current(); }
  // Initialises and steps until the service says it is done.
  void InitializeNow() {
    bool finished = false;
    ads().initializationFinished.Subscribe([&] { finished = true; });
    ads().Initialize("key-1", "com.example.app");
    ASSERT_TRUE(h.StepUntil([&] { return finished; }, 600));
  }
  void StepSeconds(double s) { h.StepSeconds(s); }

  EngineHarness h;
};

TEST_F(LocalAudioAdsTest, TheServicesSectionScriptsItAndBadEntriesKeepTheirDefaults) {
  // A separate object, so the section is applied to an untouched script and not to the service the
  // other tests share.
  LocalAudioAds configured;
  configured.Configure(engine::Json::parse(
      R"({"initDelay": 2, "initializes": false, "initError": "boom", "fills": false, "fillDelay": 0.25,
          "length": 3, "revenue": 4.5, "clicks": true, "clickUrl": "https://ads.example/a"})"));
  const auto& s = configured.script();
  EXPECT_EQ(s.initDelay, 2);
  EXPECT_FALSE(s.initializes);
  EXPECT_EQ(s.initError, "boom");
  EXPECT_FALSE(s.fills);
  EXPECT_EQ(s.fillDelay, 0.25);
  EXPECT_EQ(s.length, 3);
  EXPECT_EQ(s.revenue, 4.5);
  EXPECT_TRUE(s.clicks);
  EXPECT_EQ(s.clickUrl, "https://ads.example/a");

  LocalAudioAds bad;
  bad.Configure(engine::Json::parse(
      R"({"initDelay": -1, "initializes": "yes", "initError": 3, "fills": 1, "fillDelay": "soon",
          "length": null, "revenue": -2, "clicks": "no", "clickUrl": 5})"));
  // Compared with a default Script instead of fixed numbers, so changing a default does not break
  // this test.
  const LocalAudioAds::Script defaults;
  EXPECT_EQ(bad.script().initDelay, defaults.initDelay);
  EXPECT_EQ(bad.script().initializes, defaults.initializes);
  EXPECT_FALSE(bad.script().initError.has_value());
  EXPECT_EQ(bad.script().fills, defaults.fills);
  EXPECT_EQ(bad.script().fillDelay, defaults.fillDelay);
  EXPECT_EQ(bad.script().length, defaults.length);
  EXPECT_EQ(bad.script().revenue, defaults.revenue);
  EXPECT_EQ(bad.script().clicks, defaults.clicks);
  // One warning for each of the nine entries. The two negative numbers have the right type but are
  // out of range, and the valid section above adds none.
  EXPECT_EQ(h.log().Count("services file, section 'audioads'"), 9);
  bad.Configure(engine::Json::array());
  EXPECT_TRUE(h.log().Contains("section 'audioads' must be an object"));
}

TEST_F(LocalAudioAdsTest, InitialisationEndsAfterItsDelayAndKeepsTheKeyOutOfTheRecord) {
  ads().script().initDelay = 0.5;
  bool finished = false;
  ads().initializationFinished.Subscribe([&] { finished = true; });
  ads().Initialize("secret-key", "com.example.app");
  // 0.4 s falls short of the 0.5 s delay and the next 0.2 s passes it.
  StepSeconds(0.4);
  EXPECT_FALSE(finished);
  StepSeconds(0.2);
  EXPECT_TRUE(finished);
  EXPECT_TRUE(ads().IsInitialized());
  EXPECT_EQ(ads().apiKey(), "secret-key");
  // The record names the app but not the key, which can be read just through apiKey().
  EXPECT_EQ(ads().calls(), std::vector<std::string>{"Initialize com.example.app"});
  EXPECT_FALSE(h.log().Contains("secret-key"));
}

TEST_F(LocalAudioAdsTest, ARefusedInitialisationThrows) {
  ads().script().initError = "bad key";
  EXPECT_THROW(ads().Initialize("k", "app"), AudioAdsError);
  // Cleared so that the empty key alone is the reason for the second throw.
  ads().script().initError.reset();
  EXPECT_THROW(ads().Initialize("", "app"), AudioAdsError);
  EXPECT_FALSE(ads().IsInitialized());
}

TEST_F(LocalAudioAdsTest, AUnitFillsPlaysWithItsRevenueEndsAndFillsAgain) {
  ads().script().fillDelay = 1.0;
  ads().script().length = 2.0;
  ads().script().revenue = 2.5;
  InitializeNow();
  auto unit = ads().CreateAudioLogoAd();
  unit->SetLogoPosition(services::AudioLogoPosition::CenterLeft, 0, 0, 70);
  std::vector<std::string> seen;
  unit->availabilityChanged.Subscribe([&](bool a) { seen.push_back(a ? "available" : "unavailable"); });
  unit->shown.Subscribe([&] { seen.push_back("shown"); });
  unit->impression.Subscribe([&](const services::AudioImpressionData& d) {
    // std::to_string gives "2.500000"; the first three characters are "2.5".
    seen.push_back("impression " + std::to_string(d.revenue).substr(0, 3));
  });
  unit->closed.Subscribe([&] { seen.push_back("closed"); });

  // Showing a unit without an ad is silent: it neither throws nor raises an event.
  unit->Show();  // nothing to play yet
  EXPECT_TRUE(seen.empty());
  StepSeconds(1.05);
  EXPECT_TRUE(unit->IsAdAvailable());
  unit->Show();
  EXPECT_FALSE(unit->IsAdAvailable());
  // The ad lasts 2.0 s, so at 1.9 s it is still playing and by 2.1 s it has closed.
  StepSeconds(1.9);
  EXPECT_EQ(seen, (std::vector<std::string>{"available", "unavailable", "shown", "impression 2.5"}));
  StepSeconds(0.2);
  EXPECT_EQ(seen.back(), "closed");
  // The new fill counts from the close, about 0.1 s ago, so this second takes it past the 1.0 s
  // delay.
  StepSeconds(1.0);
  EXPECT_TRUE(unit->IsAdAvailable()) << "filled again after the ad ended";

  // Closed by the app: at once, and the ad's own end later changes nothing.
  seen.clear();
  unit->Show();
  unit->Close();
  // Runs past the 2.0 s at which the ad would have ended by itself, so a second "closed" would be
  // seen.
  StepSeconds(2.5);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "closed"), 1);
  EXPECT_EQ(ads().CallCount("SetLogoPosition CenterLeft 0 0 70"), 1);
}

TEST_F(LocalAudioAdsTest, WithoutFillsNoAdComesAndWhilePausedEventsWait) {
  ads().script().fills = false;
  InitializeNow();
  auto empty = ads().CreateAudioLogoAd();
  StepSeconds(3);
  EXPECT_FALSE(empty->IsAdAvailable());

  ads().script().fills = true;
  // Created after fills was set back to true; the unit before it had its chance while fills was
  // false.
  auto unit = ads().CreateAudioLogoAd();
  ads().OnApplicationPause(true);
  StepSeconds(3);
  EXPECT_FALSE(unit->IsAdAvailable());
  ads().OnApplicationPause(false);
  // The fill held back by the pause arrives within one step of resuming.
  h.Step();
  EXPECT_TRUE(unit->IsAdAvailable());
  EXPECT_EQ(ads().CallCount("OnApplicationPause"), 2);
}

TEST_F(LocalAudioAdsTest, AClickOpensTheAdvertisersLinkOnlyWhenItIsAWebLink) {
  ads().script().fillDelay = 0;
  ads().script().clicks = true;
  InitializeNow();
  auto unit = ads().CreateAudioLogoAd();
  int clicks = 0;
  unit->clicked.Subscribe([&] { ++clicks; });
  for (const auto& [url, opens] : std::vector<std::pair<std::string, bool>>{
           {"https://ads.example/a", true}, {"javascript:alert(1)", false}, {"file:///etc/passwd", false}}) {
    SCOPED_TRACE(url);
    ads().script().clickUrl = url;
    // Every pass needs a new ad, because the Show of the pass before used up the last one.
    ASSERT_TRUE(h.StepUntil([&] { return unit->IsAdAvailable(); }, 600));
    // Keeps an earlier pass's link out of the checks below.
    h.log().Clear();
    unit->Show();
    unit->Close();
    // The log stands in for a browser. An opened link leaves its text there, and a refused one
    // leaves just the warning without the link.
    EXPECT_EQ(h.log().Contains("ads.example/a") || h.log().Contains("/etc/passwd") || h.log().Contains("alert"), opens);
    EXPECT_EQ(h.log().Contains("not an http or https link"), !opens);
  }
  // The clicked event is raised for refused links too; just the opening is held back.
  EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace kivra::test
