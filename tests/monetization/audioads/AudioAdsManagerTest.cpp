// Audio-logo ads: made by the ad service only with a key, waiting for start-up and the basic
// consent, initialising the service, making the ad unit with the user's consent, reporting each
// impression's revenue, and the modes and failures.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/privacy/ztPrivacy.h"
#include "monetization/ads/Ads.h"
#include "monetization/ads/support/AdsWorld.h"
#include "monetization/audioads/AudioAdsManager.h"
#include "monetization/facade/AudioAdManagerSource.h"
#include "services/audioads/LocalAudioAds.h"

namespace kivra::test {
namespace {

using services::LocalAudioAds;
using Zentor::AudioAdsManager;
using ZT::Privacy::API::ztPrivacy;

// Drives the audio-ad manager through its stages, from waiting over initialising to ready, off or
// failed, by stepping simulated frames after a launch. Each test asks the ad service for the
// manager and then reads what reached the local audio service, which records its calls as text,
// along with the log and analytics events. The profile and remote values are set before the
// launch. The service's script may still be changed after it, as long as that happens before the
// manager gets to the step that uses it.
class AudioAdsManagerTest : public AdsWorld {
 protected:
  AudioAdsManagerTest() {
    profile["odeeoApiKey"] = "audio-key";
    profile["appleAppId"] = "123456";
    profile["bundleIdentifier"] = "com.zentor.kivra.bundle";
    // The manager turns 5 into CenterRight, which later reaches the service as "SetLogoPosition
    // CenterRight 0 0 70".
    profile["odeeoPosition"] = 5;
  }
  LocalAudioAds& service() { return LocalAudioAds::Current(); }
  // Launches with the basic consent stored as given (or not, with `basic` none).
  void LaunchWithConsent(std::optional<int> basic, std::optional<int> personalads = std::nullopt) {
    // Both optionals are captured by value, because `configure` outlives this call's parameters.
    configure = [this, basic, personalads] {
      // Tests that launch several times in a loop need this: without it, an absent optional could
      // still find the answer stored by the case before.
      engine::PlayerPrefs::DeleteAll();
      if (basic) engine::PlayerPrefs::SetInt("zt.consent.basic", *basic);
      if (personalads) engine::PlayerPrefs::SetInt("zt.consent.personalads", *personalads);
      // The two delays keep the stages apart, so a test can see "initialising" before the unit
      // exists and a unit that has no ad yet.
      service().script().initDelay = 0.2;
      service().script().fillDelay = 0.5;
    };
    Launch();
  }
  // Null when the ad service makes no manager; otherwise one frame has passed, so the component
  // has begun its work.
  AudioAdsManager* StartManager() {
    AudioAdsManager* m = ads().InitAudioAd();
    if (m) h.Step();
    return m;
  }
  // A unit exists before an ad has been filled. Tests that show an ad must also wait for
  // IsAudioAdAvailable().
  bool StepUntilReady(AudioAdsManager* m) {
    return StepUntil([m] { return m->hasAdUnit(); }, 10);
  }
};

TEST_F(AudioAdsManagerTest, WithoutAKeyThereIsNoManagerAndTheCallsDoNothing) {
  profile["odeeoApiKey"] = nullptr;
  LaunchWithConsent(1);
  EXPECT_EQ(ads().InitAudioAd(), nullptr);
  EXPECT_FALSE(ads().IsAudioAdAvailable());
  // With no manager both calls must return quietly; the empty call list below proves that neither
  // got through to the service.
  ads().ShowAudioAd();
  ads().CloseAudioAd();
  h.Step();
  EXPECT_EQ(h.Find(AudioAdsManager::kObjectName), nullptr);
  EXPECT_TRUE(service().calls().empty());
}

// The public ad facade finds the ad service's manager through the registered source.
TEST_F(AudioAdsManagerTest, TheFacadeReachesTheManagerOnlyWithAKey) {
  using ZT::Ads::API::AudioAdManagerSource;
  profile["odeeoApiKey"] = nullptr;
  LaunchWithConsent(1);
  EXPECT_EQ(AudioAdManagerSource::Manager(), nullptr);
  // Ends the first run as a new process would, so the second launch starts afresh with the key
  // restored.
  h.Relaunch();
  profile["odeeoApiKey"] = "audio-key";
  LaunchWithConsent(1);
  ZT::Ads::API::IAudioAdManager* manager = AudioAdManagerSource::Manager();
  ASSERT_NE(manager, nullptr);
  // InitAudioAd() hands back the manager that the source already gave, so the facade and the ad
  // service work on one object.
  EXPECT_EQ(manager, static_cast<ZT::Ads::API::IAudioAdManager*>(ads().InitAudioAd()));
  ASSERT_TRUE(StepUntil([manager] { return manager->IsAvailable(); }, 5));
  manager->ShowAd();
  manager->CloseAd();
  EXPECT_EQ(service().CallCount("Show"), 1);
  EXPECT_EQ(service().CallCount("Close"), 1);
}

TEST_F(AudioAdsManagerTest, TheManagerIsMadeOnceFromTheProfileAndKeptAcrossLoads) {
  LaunchWithConsent(1);
  AudioAdsManager* m = ads().InitAudioAd();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(ads().InitAudioAd(), m);
  EXPECT_EQ(m->gameObject()->name(), "[audioAds]");
  EXPECT_EQ(m->gameObject()->parent(), nullptr);
  EXPECT_EQ(m->apiKey, "audio-key");
  EXPECT_EQ(m->iosAppId, "com.zentor.kivra.bundle") << "the bundle identifier wins over the App Store id";
  EXPECT_EQ(m->position, services::AudioLogoPosition::CenterRight);
  h.Step();
  // The same pointer after the scene change shows that the manager survived and that no second one
  // was made.
  ASSERT_TRUE(h.LoadScene("ads-next"));
  h.Step();
  EXPECT_EQ(ads().InitAudioAd(), m);
}

TEST_F(AudioAdsManagerTest, ItWaitsForTheBasicConsentInHalfSecondStepsThenInitialisesAndMakesTheUnit) {
  LaunchWithConsent(std::nullopt);
  AudioAdsManager* m = StartManager();
  ASSERT_NE(m, nullptr);
  StepSeconds(5);
  EXPECT_EQ(service().CallCount("Initialize"), 0) << "no initialisation without the basic consent";
  EXPECT_EQ(m->stage(), "waiting");
  // Five seconds cover about ten polls, yet the line is logged once, not at each poll.
  EXPECT_EQ(h.log().Count("[audioAds] waiting for start-up and the basic consent"), 1);

  ztPrivacy::SetConsent("basic", true);
  const double answered = Now();
  ASSERT_TRUE(StepUntil([this] { return service().CallCount("Initialize") == 1; }, 2));
  // With a poll each half second the answer is noticed at most 0.5 s late; kFrame allows for the
  // frame in which the poll falls.
  EXPECT_LE(Now() - answered, 0.5 + kFrame);
  EXPECT_EQ(service().calls().front(), "Initialize com.zentor.kivra.bundle");
  EXPECT_EQ(service().apiKey(), "audio-key");
  EXPECT_EQ(m->stage(), "initialising");

  // Ready 0.2 s later; then a frame and 0.33 s before the consent flag and the unit.
  const double started = Now();
  ASSERT_TRUE(StepUntilReady(m));
  // The lower bound is 0.53 s: 0.2 s of scripted start-up and the 0.33 s wait. The extra frame can
  // only lengthen it.
  EXPECT_GE(Now() - started, 0.2 + 0.33);
  // The order is part of the rule: the consent flag is set before the unit is created. It is false
  // because only the basic consent was stored.
  EXPECT_EQ(service().calls(), (std::vector<std::string>{"Initialize com.zentor.kivra.bundle", "SetGdprConsent false",
                                                         "CreateAudioLogoAd", "SetLogoPosition CenterRight 0 0 70"}));
  EXPECT_EQ(m->stage(), "ready");
  // The unit is there, but its first ad takes the scripted 0.5 s to fill.
  EXPECT_FALSE(ads().IsAudioAdAvailable());
  ASSERT_TRUE(StepUntil([this] { return ads().IsAudioAdAvailable(); }, 2));
}

// The service is told of personalised ads only when both consents are given.
TEST_F(AudioAdsManagerTest, TheConsentFlagNeverTakesARefusalForConsent) {
  struct Case {
    int basic;
    std::optional<int> personalads;
    bool flag;
  };
  // A missing personalads answer (1/none, traced as 1/-1) counts as a refusal. In the case 0/1 the
  // unit is still made, so the wait is for an answer to the basic consent, not for a yes, and the
  // refusal only keeps the flag false.
  for (const Case& c : {Case{1, 1, true}, Case{1, 0, false}, Case{1, std::nullopt, false}, Case{0, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.basic << "/" << c.personalads.value_or(-1));
    LaunchWithConsent(c.basic, c.personalads);
    AudioAdsManager* m = StartManager();
    ASSERT_TRUE(StepUntilReady(m));
    EXPECT_EQ(service().gdprConsent(), c.flag);
    h.Relaunch();
  }
}

TEST_F(AudioAdsManagerTest, AnImpressionsRevenueGoesToAnalyticsInThousandths) {
  LaunchWithConsent(1);
  service().script().revenue = 2.5;
  AudioAdsManager* m = StartManager();
  ASSERT_TRUE(StepUntilReady(m));
  ASSERT_TRUE(StepUntil([this] { return ads().IsAudioAdAvailable(); }, 2));
  ads().ShowAudioAd();
  EXPECT_EQ(service().CallCount("Show"), 1);
  const auto impressions = Events("ad_impression");
  ASSERT_EQ(impressions.size(), 1u);
  const auto& r = impressions[0];
  EXPECT_EQ(Param(r, "ad_platform"), "Odeeo");
  EXPECT_EQ(Param(r, "ad_source"), "Odeeo");
  EXPECT_EQ(Param(r, "ad_unit_name"), "AudioUnit");
  EXPECT_EQ(Param(r, "ad_format"), "Audio");
  EXPECT_EQ(Param(r, "currency"), "USD");
  // The scripted 2.5 divided by 1000 gives 0.0025.
  EXPECT_EQ(Param(r, "value"), "0.0025");
  // One impression gives one event of each kind; a second of either would count the revenue twice.
  const auto values = Events("ad_value");
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(Param(values[0], "ad_type"), "audio");
  EXPECT_EQ(m->_adUserLevelData.placement, "audio_placement");
  ads().CloseAudioAd();
  EXPECT_EQ(service().CallCount("Close"), 1);
}

TEST_F(AudioAdsManagerTest, TheModeSettingSwitchesAudioAds) {
  struct Case {
    const char* mode;
    bool initialises;
  };
  // The mode is compared with its case: "Live" is not "live" and so leaves audio ads off.
  for (const Case& c : {Case{"live", true}, Case{"off", false}, Case{"Live", false}}) {
    SCOPED_TRACE(c.mode);
    remoteValues = {{"audioAds_mode", c.mode}};
    LaunchWithConsent(1);
    AudioAdsManager* m = StartManager();
    // Two seconds are ample for a half-second poll, 0.2 s of start-up and the 0.33 s wait, about
    // 1.03 s, so a manager that is not off has reached "ready".
    StepSeconds(2);
    EXPECT_EQ(service().CallCount("Initialize") == 1, c.initialises);
    EXPECT_EQ(m->stage(), c.initialises ? "ready" : "off");
    if (!c.initialises) {
      // Off: the object is not kept, and the unit is never made.
      EXPECT_FALSE(m->hasAdUnit());
      // Calling CreateAd() directly must not get round the off mode.
      m->CreateAd();
      EXPECT_FALSE(m->hasAdUnit());
    }
    h.Relaunch();
  }
}

// The manager on its own: test mode without a key takes the built-in test key.
TEST_F(AudioAdsManagerTest, TestModeUsesTheTestKeyEvenWithoutAKey) {
  remoteValues = {{"audioAds_mode", "test"}};
  LaunchWithConsent(1);
  // Adding the component directly passes by InitAudioAd(), so the profile's key is not handed over
  // and the one the service receives is the manager's own.
  auto* m = engine::GameObject::Create("[audioAds]")->AddComponent<AudioAdsManager>();
  EXPECT_TRUE(m->CheckTestMode());
  EXPECT_TRUE(m->CheckEnabled());
  ASSERT_TRUE(StepUntilReady(m));
  EXPECT_EQ(service().apiKey(), "9e17c3d2-5f0b-4a6c-b1e8-d4a27f90c365");
  EXPECT_EQ(service().apiKey().size(), 36u);
}

TEST_F(AudioAdsManagerTest, ARefusedInitialisationIsReportedAndNoUnitIsMade) {
  LaunchWithConsent(1);
  // Set after the launch but before the manager exists, so its first initialisation meets the
  // error.
  service().script().initError = "refused";
  AudioAdsManager* m = StartManager();
  StepSeconds(2);
  EXPECT_EQ(m->stage(), "failed");
  EXPECT_FALSE(m->hasAdUnit());
  EXPECT_FALSE(ads().IsAudioAdAvailable());
  EXPECT_EQ(Events("playon_init_exception").size(), 1u);
  // The failure is reported without writing the key to the log.
  EXPECT_FALSE(h.log().Contains("audio-key"));
}

TEST_F(AudioAdsManagerTest, PausesArePassedToTheService) {
  LaunchWithConsent(1);
  AudioAdsManager* m = StartManager();
  // Only one frame has passed since the start, long before a unit can exist, so passing on pauses
  // does not depend on having one.
  m->OnApplicationPause(true);
  m->OnApplicationPause(false);
  EXPECT_EQ(service().CallCount("OnApplicationPause true"), 1);
  EXPECT_EQ(service().CallCount("OnApplicationPause false"), 1);
}

}  // namespace
}  // namespace kivra::test
