// The analytics platform stand-in: a dependency check answered from a real thread of its own
// after a delay of engine time, in a known frame or freely with a way to wait for it.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Engine.h"
#include "services/ServicesConfig.h"
#include "services/analytics/LocalAnalyticsPlatform.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::DependencyStatus;
using services::LocalAnalyticsPlatform;

// Filled in on the answering thread and read by the test, hence the atomics. `thread` is a plain
// field and may be read only once `came` is true.
struct Answer {
  std::atomic<bool> came{false};
  // Starts with a status that no test here expects, so an answer that never came cannot pass for a
  // right one.
  std::atomic<DependencyStatus> status{DependencyStatus::UnavailableOther};
  std::thread::id thread;
};

// The callback holds a reference, so the Answer must outlive the check it is handed to.
LocalAnalyticsPlatform::Answer Record(Answer& a) {
  return [&a](DependencyStatus s) {
    a.thread = std::this_thread::get_id();
    a.status = s;
    // Stored last: whoever sees `came` as true also sees the thread id and status written before
    // it.
    a.came = true;
  };
}

TEST(LocalAnalyticsPlatformTest, AnswersFromAnotherThreadInTheFrameItIsDue) {
  EngineHarness h;
  auto& platform = LocalAnalyticsPlatform::Current();
  platform.SetDelay(0.5);
  platform.SetStatus(DependencyStatus::UnavailableUpdateRequired);
  Answer a;
  platform.CheckAndFixDependencies(Record(a));
  // Stops one frame of 1/60 s short of the 0.5 s delay, so that the single Step() below reaches
  // the frame in which the answer is due.
  h.StepSeconds(0.5 - 1.0 / 60);
  EXPECT_FALSE(a.came);
  h.Step();
  ASSERT_TRUE(a.came);
  EXPECT_EQ(a.status, DependencyStatus::UnavailableUpdateRequired);
  EXPECT_NE(a.thread, std::this_thread::get_id());
  EXPECT_EQ(platform.answerCount(), 1);
  EXPECT_EQ(platform.checkCount(), 1);
}

TEST(LocalAnalyticsPlatformTest, FreeAnswerCanBeWaitedFor) {
  EngineHarness h;
  auto& platform = LocalAnalyticsPlatform::Current();
  platform.SetDelay(0.2);
  // The answer is no longer tied to a frame, so stepping past the delay is not enough: the test
  // has to wait before it reads `a`.
  platform.SetAnswerInFrame(false);
  Answer a;
  platform.CheckAndFixDependencies(Record(a));
  EXPECT_FALSE(platform.WaitForAnswer());  // not due: waiting now would never end
  // 0.25 s is past the delay of 0.2 s, so an answer is due and the wait can end.
  h.StepSeconds(0.25);
  ASSERT_TRUE(platform.WaitForAnswer());
  EXPECT_TRUE(a.came);
  EXPECT_EQ(a.status, DependencyStatus::Available);
  EXPECT_NE(a.thread, std::this_thread::get_id());
}

TEST(LocalAnalyticsPlatformTest, CheckThatNeverAnswersEndsCleanlyWithTheEngine) {
  // Declared outside the engine's block so that it outlives the engine: a callback made during
  // shutdown would still have a live object to write to, and the last check would notice it.
  Answer a;
  {
    EngineHarness h;
    auto& platform = LocalAnalyticsPlatform::Current();
    platform.SetAnswers(false);
    platform.CheckAndFixDependencies(Record(a));
    // 300 times the default delay of 0.2 s, so the silence cannot be mere lateness.
    h.StepSeconds(60);
    EXPECT_EQ(platform.answerCount(), 0);
  }
  EXPECT_FALSE(a.came);
}

TEST(LocalAnalyticsPlatformTest, ReadsItsSectionOfTheServicesFile) {
  EngineHarness h;
  services::ServicesConfig::Install(
      engine::Json::parse(R"({"analytics": {"dependencies": "UnavailableMissing", "delay": 1.25, "answers": false}})"));
  auto& platform = LocalAnalyticsPlatform::Current();
  EXPECT_EQ(platform.status(), DependencyStatus::UnavailableMissing);
  EXPECT_EQ(platform.delay(), 1.25);
  Answer a;
  platform.CheckAndFixDependencies(Record(a));
  // Well past the configured 1.25 s, so it is `answers` being false that keeps the callback away.
  h.StepSeconds(3);
  EXPECT_FALSE(a.came);
}

TEST(LocalAnalyticsPlatformTest, BadSettingsAreReportedAndSkipped) {
  EngineHarness h;
  LocalAnalyticsPlatform platform;
  // An unknown status name, a text for a number and a number for a bool: each is logged once,
  // which makes the 3 below, and status and delay keep their defaults.
  platform.Configure(engine::Json::parse(R"({"dependencies": "Ready", "delay": "later", "answers": 1})"));
  EXPECT_EQ(platform.status(), DependencyStatus::Available);
  EXPECT_EQ(platform.delay(), 0.2);
  EXPECT_EQ(h.log().Count("section 'analytics'"), 3);
}

}  // namespace
}  // namespace kivra::test
