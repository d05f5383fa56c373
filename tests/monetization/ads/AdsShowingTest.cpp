// Showing ads: the start and regular cooldowns in real time, the impression events sent with
// every show, the network's revenue event, rewards, the on-screen flag, and the more-games link.

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "monetization/ads/Ads.h"
#include "monetization/ads/support/AdsWorld.h"
#include "services/analytics/LocalAnalyticsPlatform.h"
#include "services/outbox/Outbox.h"

namespace kivra::test {
namespace {

using services::AdKind;
using Zentor::Ads;

// StepTo works with absolute times since start, which lets the cooldown sums be read straight from
// the tests. The two counters see only shows that reached the network, so a refused show leaves
// them unchanged.
class AdsShowingTest : public AdsWorld {
 protected:
  // If start-up ended at 3 seconds, StepTo(10) steps 7 more. The targets within a test have to
  // rise, because time cannot be stepped back.
  void StepTo(double seconds) { StepSeconds(seconds - Now()); }
  int Shows() { return network().CallCount("ShowInterstitial"); }
  int RewardedShows() { return network().CallCount("ShowRewardedAd"); }
};

TEST_F(AdsShowingTest, TheStartCooldownCountsFromStartThenEachAdStartsTheRegularOne) {
  // WriteOverlay sets both cooldowns to 0, so a test about waiting has to set its own before
  // Launch.
  profile["adStartCooldownTime"] = 60;
  profile["adCooldownTime"] = 30;
  Launch();
  StepTo(10);
  // The start cooldown runs from time 0 and not from the end of Launch: 60 - 10 = 50.
  EXPECT_NEAR(ads().GetRemainingCooldown(), 50, 0.05);  // no ad was shown
  EXPECT_TRUE(ads().IsWaitingCooldown());
  CacheInterstitial();
  EXPECT_FALSE(ads().CanShowAd());
  // True asks for the cooldown check. The refused show is logged and never reaches the network,
  // although an ad is cached.
  ads().ShowAd(true);
  EXPECT_TRUE(h.log().Contains("[zen-tor] wait ad cooldown"));
  EXPECT_EQ(Shows(), 0);

  StepTo(70);
  EXPECT_FLOAT_EQ(ads().GetRemainingCooldown(), 0);
  EXPECT_TRUE(ads().CanShowAd());
  ads().ShowAd(true);
  EXPECT_EQ(Shows(), 1);
  EXPECT_NEAR(ads().lastAdTime, 70, 0.05);
  StepTo(80);
  // The regular cooldown counts from the last show: 30 - (80 - 70) = 20. At 101 it has been over
  // for a second.
  EXPECT_NEAR(ads().GetRemainingCooldown(), 20, 0.05);
  StepTo(101);
  EXPECT_FLOAT_EQ(ads().GetRemainingCooldown(), 0);
  EXPECT_FLOAT_EQ(ads().GetCooldownConfig(), 30);
  EXPECT_FLOAT_EQ(ads().GetStartCooldownConfig(), 60);
}

TEST_F(AdsShowingTest, DuringTheStartCooldownOnlyItsResidueIsReported) {
  profile["adStartCooldownTime"] = 60;
  profile["adCooldownTime"] = 30;
  Launch();
  CacheInterstitial();
  StepTo(50);
  ads().ShowAd(false);  // no cooldown check
  EXPECT_EQ(Shows(), 1);
  StepTo(55);
  // Both cooldowns are running now. The start one has 60 - 55 = 5 seconds left and the regular one
  // 30 - 5 = 25, and the smaller start residue is what must be reported.
  EXPECT_NEAR(ads().GetRemainingCooldown(), 5, 0.05);
  StepTo(61);
  // The start cooldown is over, so the show at 50 counts: 30 - (61 - 50) = 19.
  EXPECT_NEAR(ads().GetRemainingCooldown(), 19, 0.05);

  // A cached ad waits for the cooldown when asked to; without the check it shows.
  StepSeconds(4);
  CacheInterstitial();
  // At about 65 seconds some 15 of the 30 are left, so the checked show is refused and the count
  // stays at 1.
  ads().ShowAd(true);
  EXPECT_TRUE(h.log().Contains("[zen-tor] wait ad cooldown"));
  EXPECT_EQ(Shows(), 1);
  ads().ShowAd(false);
  EXPECT_EQ(Shows(), 2);
}

TEST_F(AdsShowingTest, CooldownSettingsReachTheProfile) {
  // Remote values arrive as text, and each has to be converted to the type of its profile field:
  // 45 and 12.5 as numbers, "false" as a bool.
  remoteValues = {{"zt_ads_cooldown", "45"}, {"zt_ads_startcooldown", "12.5"}, {"zt_ads_rwdgivescooldown", "false"}};
  Launch();
  EXPECT_FLOAT_EQ(ads().GetCooldownConfig(), 45);
  EXPECT_FLOAT_EQ(ads().GetStartCooldownConfig(), 12.5);
  EXPECT_FALSE(ads()._bp->rewardedGivesCooldown);
}

// Runs the same steps with rewardedGivesCooldown off and on. Only the expected time of the last ad
// differs between the two runs.
class RewardedCooldownTest : public AdsShowingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RewardedCooldownTest, ARewardedVideoPlaysDuringACooldownAndMayStartIt) {
  const bool givesCooldown = GetParam();
  profile["adCooldownTime"] = 30;
  profile["rewardedGivesCooldown"] = givesCooldown;
  Launch();
  CacheInterstitial();
  ads().ShowAd(true);
  // Kept so that the run without a cooldown can check that the rewarded video left this time
  // untouched.
  const float firstAd = ads().lastAdTime;
  StepSeconds(10);
  // Ten of the 30 seconds have passed, so the rewarded show below has to go through while an
  // interstitial would still be held back.
  ASSERT_TRUE(ads().IsWaitingCooldown());
  CacheRewarded();
  ads().ShowRewardedVideo();
  EXPECT_EQ(RewardedShows(), 1);
  // No frame is stepped between the rewarded show and this check, so a fresh stamp equals the
  // current time apart from float rounding.
  if (givesCooldown)
    EXPECT_NEAR(ads().lastAdTime, Now(), 1e-3);
  else
    EXPECT_FLOAT_EQ(ads().lastAdTime, firstAd);
}

INSTANTIATE_TEST_SUITE_P(GivesCooldown, RewardedCooldownTest, ::testing::Bool());

TEST_F(AdsShowingTest, EveryShowSendsItsImpressionEvents) {
  Launch();
  CacheInterstitial();
  ads().ShowAd(false);
  // Launch sets the analytics delay to 0, so the events can be read right after the show without
  // stepping a frame.
  auto show = Events("zt_show_ad");
  auto impression = Events("zt_ad_impression");
  ASSERT_EQ(show.size(), 1u);
  ASSERT_EQ(impression.size(), 1u);
  EXPECT_EQ(Param(show[0], "provider"), "max");
  EXPECT_EQ(Param(impression[0], "provider"), "max");
  EXPECT_EQ(Param(impression[0], "type"), "interstitial");
  // The flag is sent as text with a capital letter, and Param returns text unchanged.
  EXPECT_EQ(Param(impression[0], "paid"), "True");

  CacheRewarded();
  ads().ShowRewardedVideo();
  auto rewarded = Events("zt_show_rwd_video");
  ASSERT_EQ(rewarded.size(), 1u);
  EXPECT_EQ(Param(rewarded[0], "provider"), "max");
  ASSERT_EQ(Events("zt_ad_impression").size(), 2u);
  // Index 1 is the rewarded show, as the first impression belongs to the interstitial above.
  EXPECT_EQ(Param(Events("zt_ad_impression")[1], "type"), "rewardedVideo");
}

TEST_F(AdsShowingTest, AnImpressionAndTheCooldownCountEvenWhenTheAdFailsToDisplay) {
  profile["adCooldownTime"] = 30;
  Launch();
  CacheInterstitial();
  // Scripts the next interstitial show to report a failure after 0.1 seconds instead of appearing
  // on screen.
  network().QueueShow(AdKind::Interstitial, {.displays = false, .displayedDelay = 0.1});
  // The counter is static and may already hold failures, so only the difference is checked.
  const int failures = Ads::adDisplayFailedCount();
  ads().ShowAd(true);
  StepSeconds(1);
  EXPECT_EQ(Ads::adDisplayFailedCount(), failures + 1);
  EXPECT_FALSE(Ads::isAdInterstitialActive());
  EXPECT_EQ(Events("zt_show_ad").size(), 1u);
  EXPECT_TRUE(ads().IsWaitingCooldown());
}

TEST_F(AdsShowingTest, NothingShowsWithoutACachedAd) {
  Launch();
  ads().ShowAd(false);
  ads().ShowRewardedVideo();
  ads().ShowVRAd(false);
  ads().ShowVRAdMonoscopic(false);
  ads().CacheVRAd();
  StepSeconds(1);
  EXPECT_EQ(Shows() + RewardedShows(), 0);
  EXPECT_TRUE(Events("zt_show_ad").empty());
  EXPECT_TRUE(Events("zt_show_vr_ad").empty());
  EXPECT_TRUE(Events("zt_ad_impression").empty());
  // A refused show must not stamp the time, or it would start a cooldown without any ad.
  EXPECT_FLOAT_EQ(ads().lastAdTime, 0);
}

TEST_F(AdsShowingTest, TheOnScreenFlagFollowsTheNetworkOverShowAndHide) {
  Launch();
  CacheInterstitial();
  // The hiding time counts from the display and not from the show, so the ad is on screen from 0.5
  // to 2.5 seconds after ShowAd.
  network().QueueShow(AdKind::Interstitial, {.displayedDelay = 0.5, .hiddenAfter = 2.0});
  ads().ShowAd(false);
  // The show call itself does not set the flag; the network's display notice does.
  EXPECT_FALSE(Ads::isAdInterstitialActive());
  StepSeconds(0.45);
  EXPECT_FALSE(Ads::isAdInterstitialActive());
  StepSeconds(0.1);
  EXPECT_TRUE(Ads::isAdInterstitialActive());
  EXPECT_TRUE(ads().IsAdActive());
  EXPECT_FALSE(ads().HasAd());  // used up by its show
  // The checks now stand at about 2.35 seconds, just before the ad hides, and then at 2.65, just
  // after.
  StepSeconds(1.8);
  EXPECT_TRUE(Ads::isAdInterstitialActive());
  StepSeconds(0.3);
  EXPECT_FALSE(Ads::isAdInterstitialActive());
}

TEST_F(AdsShowingTest, TheNetworksRevenueGoesStraightToTheAnalyticsPlatform) {
  Launch();
  CacheRewarded();
  network().QueueShow(AdKind::Rewarded, {.displayedDelay = 0, .revenue = 0.0123, .network = "NetR"});
  ads().ShowRewardedVideo();
  StepSeconds(0.1);
  // This is the network's revenue event, separate from the service's own "zt_ad_impression".
  auto revenue = Events("ad_impression");
  ASSERT_EQ(revenue.size(), 1u);
  // The vectors are compared whole, so the order and type of the parameters count too: the value
  // has to be sent as a double, not as text.
  const std::vector<services::AnalyticsParameter> expected = {
      services::AnalyticsParameter::Text("ad_platform", "MAX"),
      services::AnalyticsParameter::Text("ad_source", "NetR"),
      services::AnalyticsParameter::Text("ad_unit_name", kRewardedUnit),
      services::AnalyticsParameter::Text("ad_format", "Rewarded"),
      services::AnalyticsParameter::Text("currency", "USD"),
      services::AnalyticsParameter::Double("value", 0.0123)};
  EXPECT_EQ(revenue[0].parameters, expected);
}

// Showing the video pays nothing by itself; the amount comes with the network's reward notice,
// here 10. The closing loop searches event names for "reward", which "zt_show_rwd_video" does not
// contain.
TEST_F(AdsShowingTest, ARewardRaisesOnRewardWithTheNetworksAmount) {
  Launch();
  std::vector<int> rewards;
  ads().OnReward.Subscribe([&](int amount) { rewards.push_back(amount); });
  CacheRewarded();
  network().QueueShow(
      AdKind::Rewarded,
      {.displayedDelay = 0.1, .hiddenAfter = 2.0, .reward = services::AdReward{"coins", 10}, .rewardAfter = 1.5});
  ads().ShowRewardedVideo();
  StepSeconds(1.5);
  EXPECT_TRUE(rewards.empty());
  StepSeconds(1);
  EXPECT_EQ(rewards, std::vector<int>{10});
  // The reward itself sends no analytics event.
  for (const auto& r : services::LocalAnalyticsPlatform::Current().records())
    EXPECT_EQ(r.name.find("reward"), std::string::npos) << r.name;
}

TEST_F(AdsShowingTest, TheMoreGamesButtonSendsItsEventAndOpensTheLink) {
  profile["getMoreLink"] = "https://example.com/more-games";
  Launch();
  EXPECT_TRUE(ads().HasGetMoreGames());
  ads().ShowGetMoreGames();
  EXPECT_EQ(Events("zt_show_gmg").size(), 1u);
  // The outbox records opened links as entries, which lets the test read the address without a
  // browser.
  auto opened = services::Outbox::Current().Entries("link.open");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["url"], "https://example.com/more-games");
}

TEST_F(AdsShowingTest, WithoutALinkTheMoreGamesButtonDoesNothing) {
  profile["getMoreLink"] = "";
  Launch();
  EXPECT_FALSE(ads().HasGetMoreGames());
  // Calls the button's action although HasGetMoreGames is false, so the action has to check for a
  // link itself before sending its event.
  ads().ShowGetMoreGames();
  EXPECT_TRUE(Events("zt_show_gmg").empty());
  EXPECT_TRUE(services::Outbox::Current().Entries("link.open").empty());
}

TEST_F(AdsShowingTest, AMoreGamesLinkFromRemoteDataThatIsNotAWebLinkIsRefused) {
  // This value comes from remote data and not from the build's own profile. The link has to be
  // dropped with a warning before it reaches the outbox.
  remoteValues = {{"zt_ads_gmg", "javascript:alert(1)"}};
  Launch();
  ads().ShowGetMoreGames();
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "Link not opened"));
  EXPECT_TRUE(services::Outbox::Current().Entries("link.open").empty());
}

}  // namespace
}  // namespace kivra::test
