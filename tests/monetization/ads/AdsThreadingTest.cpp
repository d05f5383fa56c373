// The mediation service raising its events on a thread of its own: every handler still runs
// on the main thread, in the order the events were raised.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "monetization/ads/Ads.h"
#include "monetization/ads/MaxAdsProvider.h"
#include "monetization/ads/support/AdsWorld.h"

namespace kivra::test {
namespace {

using services::AdKind;
using services::LocalAdMediation;
using Zentor::Ads;

class AdsThreadingTest : public AdsWorld {
 protected:
  AdsThreadingTest() {
    configure = [this] {
      network().SetEventThread(LocalAdMediation::EventThread::Background);
      network().SetJoinInFrame(false);
    };
  }
  // Steps frame by frame, joining the event thread after each, until the condition holds.
  bool StepJoining(const std::function<bool()>& condition, double seconds) {
    return StepUntil(
        [&] {
          network().WaitForEvents();
          return condition();
        },
        seconds);
  }
};

TEST_F(AdsThreadingTest, ARewardFromTheNetworksThreadIsPaidOnTheMainThread) {
  Launch(false);
  ASSERT_TRUE(StepJoining([] { return Zentor::MaxAdsProvider::IsMaxReady(); }, 5));
  ASSERT_TRUE(StepJoining([this] { return ads().AreAdsInitialized(); }, 1));

  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::pair<int, bool>> rewards;  // amount, on the main thread
  ads().OnReward.Subscribe([&](int amount) { rewards.emplace_back(amount, std::this_thread::get_id() == main); });
  std::vector<bool> flags;  // the on-screen flag at each reward
  ads().OnReward.Subscribe([&](int) { flags.push_back(Ads::isAdInterstitialActive()); });

  ads().CacheRewardedVideo();
  // Readiness comes from the network at once; the loaded handler follows on the main thread.
  ASSERT_TRUE(StepJoining([this] { return ads().HasRewardedVideo() && !ads().IsLoadingRewardedVideo(); }, 5));

  network().QueueShow(
      AdKind::Rewarded,
      {.displayedDelay = 0.2, .hiddenAfter = 1.0, .reward = services::AdReward{"coins", 40}, .rewardAfter = 0.5});
  ads().ShowRewardedVideo();
  ASSERT_TRUE(StepJoining([] { return Ads::isAdInterstitialActive(); }, 2));
  ASSERT_TRUE(StepJoining([] { return !Ads::isAdInterstitialActive(); }, 3));
  StepJoining([] { return false; }, 0.2);

  EXPECT_EQ(rewards, (std::vector<std::pair<int, bool>>{{40, true}}));
  EXPECT_EQ(flags, std::vector<bool>{true});  // the reward came while the ad was on screen, before hidden
  EXPECT_GT(network().eventsRaisedOffMainThread(), 5);
  EXPECT_EQ(network().eventsRaisedOffMainThread(), network().eventsRaised());
  EXPECT_EQ(Events("ad_impression").size(), 1u);
}

TEST_F(AdsThreadingTest, AnInterstitialCycleFromTheNetworksThreadKeepsItsOrder) {
  Launch(false);
  ASSERT_TRUE(StepJoining([this] { return ads().AreAdsInitialized(); }, 5));
  // Displayed and hidden raised in one go inside the show: both handlers run, in order.
  network().QueueShow(AdKind::Interstitial, {.displayedDelay = 0, .hiddenAfter = 0.0});
  ads().CacheAd();
  ASSERT_TRUE(StepJoining([this] { return ads().HasAd(); }, 5));
  const int displayed = Ads::adDisplayedCount();
  ads().ShowAd(false);
  network().WaitForEvents();
  h.Step();
  EXPECT_EQ(Ads::adDisplayedCount(), displayed + 1);
  EXPECT_FALSE(Ads::isAdInterstitialActive());
}

}  // namespace
}  // namespace kivra::test
