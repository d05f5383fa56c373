// The framework's start-up with the real ad service: it polls the providers' initialisation
// once a second, asks for the start-up interstitial and waits while it loads, all within its
// one budget of one-second waits.

#include <gtest/gtest.h>

#include <optional>

#include "engine/storage/PlayerPrefs.h"
#include "framework/core/ZtApi.h"
#include "framework/core/ZtApiState.h"
#include "framework/tasks/PQ.h"
#include "monetization/ads/Ads.h"
#include "monetization/ads/support/AdsWorld.h"

namespace kivra::test {
namespace {

using Zentor::ZtApi;

class AdsStartupTest : public AdsWorld {
 protected:
  AdsStartupTest() {
    frameworkFields = {{"cacheAd", true}};
    configure = [this] {
      engine::PlayerPrefs::SetInt("zt.consent.basic", 1);  // the ad waits run only with consent
      if (scriptNetwork) scriptNetwork();
    };
  }

  // Steps to the end of start-up; the time it ended and whether it finished initialising.
  std::pair<double, bool> RunToReady() {
    std::optional<bool> done;
    double at = -1;
    ZtApi::OnInitComplete().Subscribe([&](bool d) {
      done = d;
      at = Now();
    });
    EXPECT_TRUE(StepUntil([&] { return done.has_value(); }, 60));
    return {at, done.value_or(false)};
  }
  int LogIndex(const std::string& text) {
    auto lines = h.log().Messages();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  static int Waits() { return engine::Static<Zentor::ZtApiState>().startupWaits; }

  std::function<void()> scriptNetwork;
};

TEST_F(AdsStartupTest, WaitsForTheProvidersThenCachesTheStartUpInterstitial) {
  scriptNetwork = [this] {
    network().SetInitDelay(3.0);
    network().SetDefaultLoad(services::AdKind::Interstitial, {.fills = true, .delay = 2.0, .network = "NetA"});
  };
  Launch(false);
  double loadedAt = -1;
  std::optional<bool> done;
  double readyAt = -1;
  ZtApi::OnInitComplete().Subscribe([&](bool d) {
    done = d;
    readyAt = Now();
  });
  ASSERT_TRUE(StepUntil(
      [&] {
        if (loadedAt < 0 && ads().HasAd()) loadedAt = Now();
        return done.has_value();
      },
      60));
  EXPECT_TRUE(*done);
  ASSERT_GT(loadedAt, 0);

  // Polled while the network was initialising, then answered.
  const int notYet = LogIndex("0;1;2"), ready = LogIndex("0;2;2");
  ASSERT_GE(notYet, 0);
  ASSERT_GT(ready, notYet);
  // The start-up caching: queued at low priority, run as the start-up waterfall.
  const int start = LogIndex("tq: start ExecuteTask (zqv.ad.interstitial)");
  EXPECT_GT(start, ready);
  EXPECT_GT(LogIndex("================== start cache"), start);
  EXPECT_GT(LogIndex("================== cacheAd (called)"), LogIndex("================== start cache"));
  EXPECT_GT(LogIndex("================== cache has ad"), LogIndex("================== cacheAd (called)"));
  EXPECT_EQ(ads().cacheAdStartUpCount(), 1);
  EXPECT_EQ(network().CallCount("LoadInterstitial"), 1);

  // Start-up went on within a second of the ad having loaded, well inside its budget.
  EXPECT_GT(readyAt, loadedAt);
  EXPECT_LE(readyAt - loadedAt, 1.0 + 3 * kFrame);
  EXPECT_GE(Waits(), 4);
  EXPECT_LT(Waits(), 21);
  // The start-up caching does not stamp the throttle: a CacheAd is refused only because an ad is there.
  EXPECT_FLOAT_EQ(ads().last_cache_call_interstitial, 0.0f);
}

TEST_F(AdsStartupTest, ANetworkThatNeverAnswersSpendsTheWholeBudget) {
  scriptNetwork = [this] { network().SetInitializes(false); };
  Launch(false);
  auto [readyAt, done] = RunToReady();
  EXPECT_TRUE(done);
  EXPECT_EQ(Waits(), 21);
  EXPECT_GE(h.log().Count("0;1;2"), 19);
  EXPECT_FALSE(h.log().Contains("0;2;2"));
  // The start-up ad is still asked for; with no network ready nothing loads.
  EXPECT_EQ(ads().cacheAdStartUpCount(), 1);
  ASSERT_TRUE(StepUntil([this] { return h.log().Contains("tq: end ExecuteTask (zqv.ad.interstitial)"); }, 5));
  EXPECT_TRUE(h.log().Contains("================== start cache"));
  EXPECT_FALSE(h.log().Contains("================== cache has ad"));
  EXPECT_EQ(network().CallCount("LoadInterstitial"), 0);
  EXPECT_GT(readyAt, 21.8);
}

TEST_F(AdsStartupTest, AStartUpRequestWhileTheProviderLoadsQueuesNothing) {
  frameworkFields = {{"cacheAd", false}};
  Launch();
  network().SetDefaultLoad(services::AdKind::Interstitial, {.fills = true, .delay = 5.0, .network = "NetA"});
  ads().CacheAd();
  ASSERT_TRUE(StepUntil([this] { return ads().IsLoadingAd(); }, 5));
  h.Find("[zentor]/[ads]")->SendMessage("CacheAdStartUp");
  EXPECT_FALSE(Zentor::PQ::HasTask(Zentor::Ads::pq_ad_interstitial));
  EXPECT_EQ(ads().cacheAdStartUpCount(), 1);
}

}  // namespace
}  // namespace kivra::test
