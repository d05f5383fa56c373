// Caching through the task queue: the 5 s throttle, the queued tasks' ids, priorities and
// limits, the start-up variant, and the waterfall's waits in game time.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "framework/tasks/PQ.h"
#include "monetization/ads/Ads.h"
#include "monetization/ads/support/AdsWorld.h"
#include "monetization/ads/support/ScriptedProvider.h"

namespace kivra::test {
namespace {

using services::AdKind;
using Zentor::Ads;
using Zentor::PQ;
using Zentor::TaskPriority;

class AdsCachingTest : public AdsWorld {
 protected:
  // The waiting task of that id, or none.
  static const Zentor::PQTask* Waiting(const std::string& id) {
    // Returns null when the queue does not exist yet. The pointer refers to a task owned by the
    // queue, so it should be read before stepping, while the task still waits.
    if (!PQ::instance()) return nullptr;
    for (const auto& t : PQ::instance()->tasks())
      if (t->id == id) return t.get();
    return nullptr;
  }
  // The new provider takes no part in the waterfall until a test puts it into adProviders.
  ScriptedProvider* AddScripted(const std::string& name) {
    auto* p = engine::GameObject::Create("[" + name + "]", h.Find("[zentor]/[ads]"))->AddComponent<ScriptedProvider>();
    p->name = name;
    return p;
  }
  int Loads() { return network().CallCount("LoadInterstitial"); }
};

TEST_F(AdsCachingTest, QueuesTheWaterfallAsTasksWithTheirIdsPrioritiesAndLimits) {
  Launch();
  ads().CacheAd();
  const Zentor::PQTask* interstitial = Waiting(Ads::pq_ad_interstitial);
  ASSERT_NE(interstitial, nullptr);
  EXPECT_EQ(interstitial->priority, TaskPriority::Medium);
  // A missing limit reads as -1 and fails the comparison instead of throwing.
  EXPECT_FLOAT_EQ(interstitial->timeOut.value_or(-1), 20.0f);
  EXPECT_NEAR(ads().last_cache_call_interstitial, Now(), 1e-3);

  ads().CacheRewardedVideo();
  const Zentor::PQTask* rewarded = Waiting(Ads::pq_ad_rewarded);
  ASSERT_NE(rewarded, nullptr);
  EXPECT_EQ(rewarded->priority, TaskPriority::Low);
  EXPECT_FLOAT_EQ(rewarded->timeOut.value_or(-1), 20.0f);

  ASSERT_TRUE(StepUntil(
      [this] {
        return h.log().Contains("tq: end ExecuteTask (zqv.ad.interstitial)") &&
               h.log().Contains("tq: end ExecuteTask (zqv.ad.rewarded)");
      },
      10));
  EXPECT_TRUE(ads().HasAd());
  EXPECT_TRUE(ads().HasRewardedVideo());
  EXPECT_EQ(ads().GetCachedAdProvider(), "max");
}

TEST_F(AdsCachingTest, RequestsWithinFiveSecondsOfTheLastAreThrottled) {
  Launch();
  // Both loads end without an ad after 1 s. No ad is ever cached, so a cached one cannot be the
  // reason for a refusal.
  network().QueueLoad(AdKind::Interstitial, {.fills = false, .delay = 1.0});
  network().QueueLoad(AdKind::Interstitial, {.fills = false, .delay = 1.0});
  ads().CacheAd();
  const float stamped = ads().last_cache_call_interstitial;
  StepSeconds(3);
  // By now the first task has ended and nothing is loading, which leaves the throttle as the only
  // reason for refusing the next call.
  EXPECT_TRUE(h.log().Contains("tq: end ExecuteTask (zqv.ad.interstitial)"));
  EXPECT_FALSE(ads().IsLoadingAd());
  ads().CacheAd();  // 3 s after the first: refused, and the stamp stays
  EXPECT_EQ(Waiting(Ads::pq_ad_interstitial), nullptr);
  // If a refused call moved the stamp to 3 s, the call at 6 s would be only 3 s after it and be
  // refused too; repeated requests could then hold off caching without end.
  EXPECT_FLOAT_EQ(ads().last_cache_call_interstitial, stamped);
  StepSeconds(3);
  ads().CacheAd();  // 6 s after the first: queued
  EXPECT_NE(Waiting(Ads::pq_ad_interstitial), nullptr);
  StepSeconds(2);
  // One load from the first request and one from the request at 6 s; the refused call added none.
  EXPECT_EQ(Loads(), 2);
}

TEST_F(AdsCachingTest, NothingIsQueuedOrStampedWhileAnAdIsCachedOrLoading) {
  Launch();
  // The 3 s load gives the test time to ask again while the ad is still on its way.
  network().SetDefaultLoad(AdKind::Interstitial, {.fills = true, .delay = 3.0, .network = "NetA"});
  ads().CacheAd();
  const float stamped = ads().last_cache_call_interstitial;
  ASSERT_TRUE(StepUntil([this] { return ads().IsLoadingAd(); }, 2));
  StepSeconds(1);
  ASSERT_TRUE(ads().IsLoadingAd());
  ads().CacheAd();
  // This outlasts both the load and the 5 s throttle, so the next refusal can only come from the
  // cached ad.
  StepSeconds(6);
  ASSERT_TRUE(ads().HasAd());
  ads().CacheAd();
  EXPECT_EQ(Waiting(Ads::pq_ad_interstitial), nullptr);
  EXPECT_FLOAT_EQ(ads().last_cache_call_interstitial, stamped);
  EXPECT_EQ(Loads(), 1);
}

TEST_F(AdsCachingTest, TheStartUpRequestQueuesAtLowPriorityWithoutTheThrottle) {
  Launch();
  h.Find("[zentor]/[ads]")->SendMessage("CacheAdStartUp");
  const Zentor::PQTask* task = Waiting(Ads::pq_ad_interstitial);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->priority, TaskPriority::Low);
  EXPECT_FLOAT_EQ(task->timeOut.value_or(-1), 20.0f);
  // The start-up request leaves the stamp at zero, so it does not hold back an ordinary request
  // that follows.
  EXPECT_FLOAT_EQ(ads().last_cache_call_interstitial, 0.0f);
  // A CacheAd right after it is refused by the waiting task alone (and so stamps nothing).
  ads().CacheAd();
  EXPECT_EQ(PQ::instance()->tasks().size(), 1u);
  EXPECT_FLOAT_EQ(ads().last_cache_call_interstitial, 0.0f);
  // A second start-up request while one waits queues nothing either.
  h.Find("[zentor]/[ads]")->SendMessage("CacheAdStartUp");
  EXPECT_EQ(PQ::instance()->tasks().size(), 1u);

  ASSERT_TRUE(StepUntil([this] { return h.log().Contains("================== cache has ad"); }, 10));
  // Three requests were made in all, yet the caching ran once and the network was asked for one
  // ad.
  EXPECT_EQ(h.log().Count("================== start cache"), 1);
  EXPECT_EQ(h.log().Count("================== cacheAd (called)"), 1);
  EXPECT_EQ(Loads(), 1);
}

TEST_F(AdsCachingTest, TheStartUpWaterfallTakesOnlyProvidersMeantForTheStartUpAd) {
  Launch();
  ScriptedProvider* notForStart = AddScripted("first");
  notForStart->forStartAd = false;
  ScriptedProvider* forStart = AddScripted("second");
  // The unsuitable provider comes first, so the waterfall has to pass over it to reach the second.
  ads().adProviders = {engine::Ref<Zentor::AdProviderBase>(notForStart), engine::Ref<Zentor::AdProviderBase>(forStart)};
  ads().CacheAdStartUp();
  ASSERT_TRUE(StepUntil([this] { return h.log().Contains("================== cache has ad"); }, 10));
  EXPECT_TRUE(notForStart->cacheCalls.empty());
  EXPECT_EQ(forStart->cacheCalls.size(), 1u);
}

TEST_F(AdsCachingTest, TheWaterfallMovesOnOnlyOnceAProviderStoppedLoadingWithoutAnAd) {
  Launch();
  ScriptedProvider* first = AddScripted("first");
  first->fills = false;
  first->loadSeconds = 1.0;
  ScriptedProvider* second = AddScripted("second");
  ScriptedProvider* third = AddScripted("third");
  ads().adProviders = {engine::Ref<Zentor::AdProviderBase>(first), engine::Ref<Zentor::AdProviderBase>(second),
                       engine::Ref<Zentor::AdProviderBase>(third)};
  ads().CacheAd();
  ASSERT_TRUE(StepUntil([this] { return h.log().Contains("tq: end ExecuteTask (zqv.ad.interstitial)"); }, 10));
  ASSERT_EQ(first->cacheCalls.size(), 1u);
  ASSERT_EQ(second->cacheCalls.size(), 1u);
  // The second provider may be asked only after the first has stopped loading. With a 0.2 s poll,
  // a load ending just after a check is noticed up to 0.2 s later; the two extra frames allow for
  // stepping.
  EXPECT_GE(second->cacheCalls[0], first->loadEndedAt);
  EXPECT_LE(second->cacheCalls[0] - first->loadEndedAt, 0.2 + 2 * kFrame);  // polled every 0.2 s
  EXPECT_TRUE(third->cacheCalls.empty());                                   // the waterfall stopped at the first ad
  EXPECT_EQ(ads().GetCachedAdProvider(), "second");
}

TEST_F(AdsCachingTest, TheWaterfallStallsWhileTheGameIsPaused) {
  Launch();
  engine::Time::SetTimeScale(0.0f);
  network().SetDefaultLoad(AdKind::Interstitial, {.fills = true, .delay = 0.5, .network = "NetA"});
  ads().CacheAd();
  ASSERT_TRUE(StepUntil([this] { return ads().HasAd(); }, 5));  // the network loads in real time
  // Far longer than one 0.2 s wait, so a waterfall counting real time would have finished by now.
  StepSeconds(5);
  // The waterfall's 0.2 s wait counts game time: the task is still running.
  EXPECT_FALSE(h.log().Contains("tq: end ExecuteTask (zqv.ad.interstitial)"));
  EXPECT_EQ(PQ::instance()->running, 1);

  // So a rewarded task waits for its 20 s limit before it starts beside it.
  ads().CacheRewardedVideo();
  // The 20 s limit runs on although game time stands still: after 19 s the task still waits, and
  // 1.2 s more takes it to 20.2 s, past the limit.
  StepSeconds(19);
  EXPECT_FALSE(h.log().Contains("tq: start ExecuteTask (zqv.ad.rewarded)"));
  StepSeconds(1.2);
  EXPECT_TRUE(h.log().Contains("tq: start ExecuteTask (zqv.ad.rewarded)"));

  engine::Time::SetTimeScale(1.0f);
  // With game time running again, one remaining wait of at most 0.2 s is enough to end the task;
  // 0.3 s leaves a little room.
  ASSERT_TRUE(StepUntil([this] { return h.log().Contains("tq: end ExecuteTask (zqv.ad.interstitial)"); }, 0.3));
}

TEST_F(AdsCachingTest, CacheWithRetryEndsOnceAnAdLoads) {
  Launch();
  bool ended = false;
  // The coroutine reaches its captures through this lambda object, so the lambda is kept in a
  // named variable that outlives the stepping below. Started from a temporary, it would resume
  // with its captures gone.
  auto run = [&]() -> engine::Routine {
    co_await ads().CacheAdWithRetry(0, 0);
    ended = true;
  };
  ads().StartCoroutine(run());
  ASSERT_TRUE(StepUntil([&] { return ended; }, 5));
  // The first load was filled, so the routine ends without a retry.
  EXPECT_EQ(Loads(), 1);
}

}  // namespace
}  // namespace kivra::test
