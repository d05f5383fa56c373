// The priority task queue: order, waiting limits, one start per frame, pausing, logs.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "framework/core/ZtApi.h"
#include "framework/tasks/PQ.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Zentor::PQ;
using Zentor::TaskPriority;

// Each entry keeps the virtual time and the frame at which it was noted, so tests can compare
// durations as well as exact frame distances.
struct Event {
  std::string what;  // "start x", "end x", "onStart x", "onEnd x"
  double time;
  int frame;
};
using Journal = std::vector<Event>;

void Note(Journal* journal, std::string what) {
  journal->push_back({std::move(what), engine::Time::timeAsDouble(), engine::Time::frameCount()});
}

// Calling this notes nothing yet: tests expect an empty journal until the queue runs the routine.
// The id is taken by value so the suspended coroutine holds its own copy; the journal is only
// pointed to and must outlive the routine.
engine::Routine Work(std::string id, double seconds, Journal* journal) {
  Note(journal, "start " + id);
  co_await engine::WaitForSeconds(seconds);
  Note(journal, "end " + id);
}

class PQTest : public ::testing::Test {
 protected:
  // The scene load alone is not enough for the tests: one frame is stepped so the queue's start-up
  // runs before any task is added, and the half-second delay counts from about here.
  void SetUp() override {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "queue", "components": [{"type": "PQ"}]}]})", "tasks"));
    h.Step();  // the queue starts
    ASSERT_NE(PQ::instance(), nullptr);
  }

  // The default here is -1, no limit, unlike AddTask's own default of 5 s. Tests of that default
  // must call PQ::AddTask directly.
  void Add(const std::string& id, double seconds, TaskPriority priority = TaskPriority::Medium, float maxWait = -1) {
    PQ::AddTask(id, Work(id, seconds, &journal), priority, nullptr, nullptr, maxWait);
  }

  // Returns the first match, or null. The pointer goes into the vector, so a later note may
  // invalidate it; look it up again after stepping.
  const Event* Find(const std::string& what) const {
    for (const Event& e : journal)
      if (e.what == what) return &e;
    return nullptr;
  }
  std::vector<std::string> Starts() const {
    std::vector<std::string> out;
    // Only routine starts count, in journal order; substr(6) drops the six characters of "start ",
    // leaving the id.
    for (const Event& e : journal)
      if (e.what.starts_with("start ")) out.push_back(e.what.substr(6));
    return out;
  }
  // -1 stands for "not started", which no real start time can equal, so a check for a time above 0
  // also proves the start.
  double StartTime(const std::string& id) const {
    const Event* e = Find("start " + id);
    return e ? e->time : -1;
  }

  EngineHarness h;
  Journal journal;
};

TEST_F(PQTest, RunsByPriorityOneAfterAnotherKeepingArrivalOrderForTies) {
  // The low task goes in first, so plain arrival order would give a different result from the
  // expected one.
  Add("low", 1, TaskPriority::Low);
  Add("high", 1, TaskPriority::High);
  Add("medium-1", 1, TaskPriority::Medium);
  Add("medium-2", 1, TaskPriority::Medium);
  // Half a second of delay plus four tasks of 1 s comes to about 4.5 s, so 6 s covers the whole
  // run.
  h.StepSeconds(6);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"high", "medium-1", "medium-2", "low"}));
  // Each starts only once the one before has ended.
  EXPECT_GE(StartTime("medium-1"), Find("end high")->time);
  EXPECT_GE(StartTime("medium-2"), Find("end medium-1")->time);
  EXPECT_GE(StartTime("low"), Find("end medium-2")->time);
}

TEST_F(PQTest, FirstTaskStartsHalfASecondAfterTheQueue) {
  Add("first", 0.1);
  // 0.45 s stays just short of the delay; the next 0.1 s brings the total to 0.55 s, just past it.
  h.StepSeconds(0.45);
  EXPECT_TRUE(journal.empty());
  h.StepSeconds(0.1);
  EXPECT_NE(Find("start first"), nullptr);
}

TEST_F(PQTest, DefaultLimitLetsATaskStartBesideARunningOneAfterFiveSeconds) {
  Add("long", 100);
  PQ::AddTask("waiting", Work("waiting", 1, &journal));  // default limit: 5 s
  // "long" starts at about 0.5 s, the limit runs out at about 5.5 s and "waiting" ends at about
  // 6.5 s, so by 7 s only "long" is left running.
  h.StepSeconds(7);
  ASSERT_GT(StartTime("waiting"), 0);
  // Counted down from the frame after the long task started: that frame's walk ended at the
  // start, so 300 frames of 1/60 s follow it.
  EXPECT_NEAR(StartTime("waiting") - StartTime("long"), 5.0, 0.5 / 60);
  EXPECT_EQ(Find("end long"), nullptr);
  EXPECT_EQ(PQ::instance()->running, 1);  // "waiting" ended, "long" runs on
}

TEST_F(PQTest, ZeroLimitStartsAtTheNextPassEvenWhileAnotherRuns) {
  Add("long", 100);
  // 0.6 s gets past the initial delay, so the long task already occupies the queue when the next
  // one is added.
  h.StepSeconds(0.6);
  Add("urgent", 1, TaskPriority::Low, 0);
  h.Step();
  EXPECT_NE(Find("start urgent"), nullptr);
  EXPECT_EQ(PQ::instance()->running, 2);
}

TEST_F(PQTest, NoLimitWaitsUntilNothingRuns) {
  Add("long", 20);
  h.StepSeconds(0.6);
  Add("patient", 1, TaskPriority::High, -1);
  // "long" runs from about 0.5 s to 20.5 s. The two steps end at 20.4 s and 20.6 s, on either side
  // of its end.
  h.StepSeconds(19.8);
  EXPECT_EQ(Find("start patient"), nullptr);
  h.StepSeconds(0.2);
  ASSERT_NE(Find("start patient"), nullptr);
  EXPECT_GE(StartTime("patient"), Find("end long")->time);
}

TEST_F(PQTest, LimitsBelowMinusOneMeanNoLimitToo) {
  Add("long", 10);
  h.StepSeconds(0.6);
  Add("patient", 1, TaskPriority::High, -7.5f);
  // This reaches 9.6 s, while "long" runs until about 10.5 s. A negative value treated as an
  // expired limit would have started "patient" by now, as zero does.
  h.StepSeconds(9);
  EXPECT_EQ(Find("start patient"), nullptr);
}

TEST_F(PQTest, AtMostOneTaskStartsPerFrame) {
  Add("long", 100);
  h.StepSeconds(0.6);
  Add("a", 1, TaskPriority::Medium, 0);
  Add("b", 1, TaskPriority::Medium, 0);
  Add("c", 1, TaskPriority::Medium, 0);
  // All three limits have expired at once, so only the one-start rule spreads them out: three
  // frames for three tasks.
  h.Step(3);
  ASSERT_NE(Find("start c"), nullptr);
  EXPECT_EQ(Find("start b")->frame, Find("start a")->frame + 1);
  EXPECT_EQ(Find("start c")->frame, Find("start b")->frame + 1);
}

TEST_F(PQTest, WaitingIdIsIgnoredEvenWithAHigherPriorityButARunningIdQueuesAgain) {
  Add("long", 3);
  PQ::AddTask("ad", Work("ad (first)", 1, &journal), TaskPriority::Low, nullptr, nullptr, -1);
  // The id is still waiting, so this call neither replaces the routine nor raises its priority.
  // The size of 2 below is "long" plus the first "ad".
  PQ::AddTask("ad", Work("ad (second)", 1, &journal), TaskPriority::High, nullptr, nullptr, -1);
  EXPECT_TRUE(PQ::HasTask("ad"));
  EXPECT_EQ(PQ::instance()->tasks().size(), 2u);
  // "long" ends at about 3.5 s, so at 3.7 s the first "ad" is running and its id is free to wait
  // again.
  h.StepSeconds(3.7);
  ASSERT_NE(Find("start ad (first)"), nullptr);
  EXPECT_FALSE(PQ::HasTask("ad"));  // running tasks are not waiting
  PQ::AddTask("ad", Work("ad (third)", 1, &journal), TaskPriority::Low, nullptr, nullptr, -1);
  EXPECT_TRUE(PQ::HasTask("ad"));
  h.StepSeconds(2);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"long", "ad (first)", "ad (third)"}));
}

TEST_F(PQTest, PausedQueueStartsNothingAndCountsNothingDown) {
  Add("forever", 100);
  h.StepSeconds(0.6);
  // With a zero limit this starts beside "forever" almost at once and ends at about 2.6 s, inside
  // the pause that begins at 1.6 s.
  Add("short", 2, TaskPriority::Medium, 0);
  PQ::AddTask("limited", Work("limited", 1, &journal), TaskPriority::Medium, nullptr, nullptr, 2.0f);
  h.StepSeconds(1.0);
  PQ::SetActive(false);
  EXPECT_TRUE(h.log().Contains("tq: PQ active=False"));
  h.StepSeconds(10);
  EXPECT_EQ(Find("start limited"), nullptr);
  EXPECT_NE(Find("end short"), nullptr);  // running tasks go on
  PQ::SetActive(true);
  EXPECT_TRUE(h.log().Contains("tq: PQ active=True"));
  // About 1 s of the 2 s limit was used before the pause. 0.9 s more is not enough, while the
  // further 0.2 s is; had the ten paused seconds counted, the task would start at once.
  h.StepSeconds(0.9);
  EXPECT_EQ(Find("start limited"), nullptr);  // about a second of its limit was left
  h.StepSeconds(0.2);
  EXPECT_NE(Find("start limited"), nullptr);
}

TEST_F(PQTest, ExecutorLogsAndCallsBackAroundTheRoutine) {
  std::vector<std::string> order;
  int runningAtStart = -1, runningAtEnd = -1;
  PQ::AddTask(
      "job", Work("job", 1, &journal), TaskPriority::Medium,
      [&] {
        // The pushed text records whether the log line was already there when the callback ran, so
        // one comparison checks both the callback order and the log order.
        order.push_back(h.log().Contains("tq: start ExecuteTask (job)") ? "onStart after start log" : "onStart");
        runningAtStart = PQ::instance()->running;
      },
      [&] {
        order.push_back(h.log().Contains("tq: end ExecuteTask (job)") ? "onEnd after end log" : "onEnd");
        runningAtEnd = PQ::instance()->running;
      });
  h.StepSeconds(0.6);
  EXPECT_EQ(PQ::instance()->running, 1);
  h.StepSeconds(1.1);
  EXPECT_EQ(order, (std::vector<std::string>{"onStart after start log", "onEnd after end log"}));
  // The counter goes up only after onStart and down only after onEnd, so the callbacks see 0 and
  // 1.
  EXPECT_EQ(runningAtStart, 0);
  EXPECT_EQ(runningAtEnd, 1);
  EXPECT_EQ(PQ::instance()->running, 0);
  EXPECT_EQ(h.log().Count("tq: start ExecuteTask (job)"), 1);
  EXPECT_EQ(h.log().Count("tq: end ExecuteTask (job)"), 1);
}

TEST(PQWithoutQueueTest, TasksAreIgnoredWithoutAQueueOrAFrameworkObject) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "bare"));
  Journal journal;
  // With no queue in the scene the call drops the task without a log line, and stepping later does
  // not revive it.
  PQ::AddTask("lost", Work("lost", 1, &journal));
  EXPECT_FALSE(PQ::HasTask("lost"));
  h.StepSeconds(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(h.log().Contains("tq:"));
}

TEST(PQWithoutQueueTest, FrameworkObjectCarriesTheQueue) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(
      R"({"objects": [{"name": "[zentor]", "components": [{"type": "ZtApi", "startScene": ""}]}]})", "startup"));
  Journal journal;
  PQ::AddTask("early", Work("early", 1, &journal));  // before the queue's own start
  EXPECT_TRUE(PQ::HasTask("early"));
  EXPECT_EQ(h.Find("[zentor]")->GetComponents<PQ>().size(), 1u);
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "next"));  // the queue is kept across loads
  h.StepSeconds(1);
  // The one entry is the start, at about 0.5 s; the end would need about 1.5 s.
  EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
}  // namespace kivra::test
