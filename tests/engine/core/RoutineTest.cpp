// Routines: first step inside the start call, the waits, stopping, death with the host.

#include <gtest/gtest.h>

#include "TestProbes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/routines/AsyncOperation.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::GameObject;

// Has no callbacks of its own, so whatever a test sees happen comes from the routines it hosts.
class Host : public engine::Behaviour {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is one static vector for the whole process, so entries from an earlier test would
    // otherwise show up in this one.
    CallLog().clear();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  EngineHarness h;
  Host* host = nullptr;
};

// The coroutine frame copies the pointer, not the vector, so the vector has to outlive the last
// step.
engine::Routine Steps(std::vector<std::string>* out) {
  out->push_back("one");
  co_await engine::NextFrame{};
  out->push_back("two");
  co_await engine::NextFrame{};
  out->push_back("three");
}

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
  std::vector<std::string> out;
  auto c = host->StartCoroutine(Steps(&out));
  EXPECT_EQ(out, (std::vector<std::string>{"one"}));
  EXPECT_TRUE(c.running());
  h.Step();
  EXPECT_EQ(out, (std::vector<std::string>{"one", "two"}));
  // This resume pushes "three" and then runs off the end of the body, so the handle stops running
  // in the same frame.
  h.Step();
  EXPECT_EQ(out.size(), 3u);
  EXPECT_FALSE(c.running());
}

engine::Routine WaitGame(double s, bool* done) {
  co_await engine::WaitForSeconds(s);
  *done = true;
}
engine::Routine WaitReal(double s, bool* done) {
  co_await engine::WaitForSecondsRealtime(s);
  *done = true;
}

TEST_F(RoutineTest, GameTimeWaitsStallAtTimeScaleZeroRealTimeWaitsDoNot) {
  bool game = false, real = false;
  host->StartCoroutine(WaitGame(1.0, &game));
  host->StartCoroutine(WaitReal(1.0, &real));
  engine::Time::SetTimeScale(0.0f);
  h.StepSeconds(2.0);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  engine::Time::SetTimeScale(1.0f);
  // No game time passed during the pause, so the full second is still to wait; the extra 0.05 s is
  // three frames of margin.
  h.StepSeconds(1.05);
  EXPECT_TRUE(game);
}

TEST_F(RoutineTest, SecondWaitsResumeOnTheFirstFrameAfterTheirTime) {
  bool done = false;
  host->StartCoroutine(WaitGame(0.5, &done));
  int frames = 0;
  // The cap turns a wait that never ends into a failed expectation instead of a hang.
  while (!done && frames < 100) {
    h.Step();
    ++frames;
  }
  // 0.5 s at 60 frames a second: the 30th frame reaches it.
  EXPECT_EQ(frames, 30);
}

TEST_F(RoutineTest, ZeroSecondWaitLastsOneFrame) {
  bool done = false;
  host->StartCoroutine(WaitGame(0.0, &done));
  EXPECT_FALSE(done);
  h.Step();
  EXPECT_TRUE(done);
}

// The name is taken by value so that it lives in the coroutine frame; a reference to the caller's
// temporary would dangle after the first wait.
engine::Routine AtEnd(std::string name) {
  co_await engine::EndOfFrame{};
  CallLog().push_back(name);
}

TEST_F(RoutineTest, EndOfFrameRoutinesResumeInTheOrderTheyWaited) {
  // Started as b, a, c so that sorting by name or resuming in reverse would give a different log.
  host->StartCoroutine(AtEnd("b"));
  host->StartCoroutine(AtEnd("a"));
  host->StartCoroutine(AtEnd("c"));
  h.Step();
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"b", "a", "c"}));
}

engine::Routine Inner(std::vector<std::string>* out) {
  out->push_back("inner-start");
  co_await engine::NextFrame{};
  out->push_back("inner-end");
}
engine::Routine Outer(std::vector<std::string>* out) {
  out->push_back("outer-start");
  // Awaiting a routine runs it at once up to its first wait. When it ends, this body goes on in
  // the same frame, so "inner-end" and "outer-end" arrive together.
  co_await Inner(out);
  out->push_back("outer-end");
}
engine::Routine InstantInner(std::vector<std::string>* out) {
  out->push_back("instant");
  // With no wait in the body, this statement is what makes the function a coroutine.
  co_return;
}
engine::Routine OuterOfInstant(std::vector<std::string>* out) {
  co_await InstantInner(out);
  out->push_back("after");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndAndTheCallerGoesOnAtOnce) {
  std::vector<std::string> out;
  host->StartCoroutine(Outer(&out));
  EXPECT_EQ(out, (std::vector<std::string>{"outer-start", "inner-start"}));
  h.Step();
  EXPECT_EQ(out, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));

  std::vector<std::string> quick;
  host->StartCoroutine(OuterOfInstant(&quick));
  EXPECT_EQ(quick, (std::vector<std::string>{"instant", "after"}));
}

// Never ends by itself, so ticks counts the frames in which the innermost level was resumed.
engine::Routine Deepest(int* ticks) {
  while (true) {
    co_await engine::NextFrame{};
    ++*ticks;
  }
}
engine::Routine Middle(int* ticks) { co_await Deepest(ticks); }
engine::Routine Top(int* ticks) { co_await Middle(ticks); }

// Stopping a routine that waits on a routine that itself waits on another ends all three,
// innermost first, without any of them reaching back to a state that is gone.
TEST_F(RoutineTest, StoppingARoutineThreeLevelsDeepEndsEveryLevel) {
  int ticks = 0;
  auto c = host->StartCoroutine(Top(&ticks));
  h.Step(2);
  EXPECT_EQ(ticks, 2);
  host->StopAllCoroutines();
  EXPECT_FALSE(c.running());
  h.Step(2);
  EXPECT_EQ(ticks, 2);

  host->StartCoroutine(Top(&ticks));
  h.Step();
  engine::Destroy(host->gameObject());  // with the host, at the end of the next frame
  // The count stands at 3 after the step before the destroy. The first of these frames still
  // resumes the routine, making 4, and the host goes at its end; the other two add nothing.
  h.Step(3);
  EXPECT_EQ(ticks, 4);
}

engine::Routine Until(bool* flag, bool* done) {
  // The lambda captures just a raw pointer, which needs no destructor, so it may be written inside
  // the wait.
  co_await engine::WaitUntil([flag] { return *flag; });
  *done = true;
}

TEST_F(RoutineTest, WaitUntilChecksOnceAFrame) {
  bool flag = false, done = false;
  host->StartCoroutine(Until(&flag, &done));
  h.Step(3);
  EXPECT_FALSE(done);
  flag = true;
  h.Step();
  EXPECT_TRUE(done);
}

class TestOperation : public engine::AsyncOperation {
 public:
  void Finish() { Complete(); }
};

// The shared pointer is taken by value, so the suspended routine keeps the operation alive by
// itself.
engine::Routine AwaitOp(std::shared_ptr<engine::AsyncOperation> op, bool* done) {
  co_await engine::WaitFor(op);
  *done = true;
}

TEST_F(RoutineTest, WaitForAnAsyncOperation) {
  auto op = std::make_shared<TestOperation>();
  bool done = false;
  host->StartCoroutine(AwaitOp(op, &done));
  h.Step(2);
  EXPECT_FALSE(done);
  op->Finish();
  h.Step();
  EXPECT_TRUE(done);
}

engine::Routine Forever(int* ticks) {
  while (true) {
    co_await engine::NextFrame{};
    ++*ticks;
  }
}

TEST_F(RoutineTest, StopByHandleAndByName) {
  int a = 0, b = 0;
  auto ca = host->StartCoroutine(Forever(&a));
  // The second argument is the name that StopCoroutine looks for; it need not match the function's
  // name.
  host->StartCoroutine(Forever(&b), "b");
  h.Step(2);
  host->StopCoroutine(ca);
  host->StopCoroutine("b");
  h.Step(3);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
}

TEST_F(RoutineTest, RoutinesDieWhenTheHostIsDeactivatedButNotWhenDisabled) {
  int ticks = 0;
  host->StartCoroutine(Forever(&ticks));
  host->SetEnabled(false);
  h.Step(2);
  EXPECT_EQ(ticks, 2);  // disabling a behaviour leaves its routines running
  // Deactivation ends the routine for good rather than pausing it; the check after reactivation
  // tells the two apart.
  host->gameObject()->SetActive(false);
  h.Step(2);
  EXPECT_EQ(ticks, 2);
  host->gameObject()->SetActive(true);
  h.Step(2);
  EXPECT_EQ(ticks, 2);  // they do not come back
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFails) {
  host->gameObject()->SetActive(false);
  int ticks = 0;
  // A refused start still returns a handle that can be asked whether it runs, and the reason goes
  // to the log.
  auto c = host->StartCoroutine(Forever(&ticks));
  EXPECT_FALSE(c.running());
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "inactive"));
}

// A routine that deactivates its own host: it runs to its next wait and never resumes.
class SelfStopper : public engine::Behaviour {
 public:
  int after = 0;
  engine::Routine Run() {
    co_await engine::NextFrame{};
    gameObject()->SetActive(false);
    ++after;  // the rest of this step still runs
    co_await engine::NextFrame{};
    ++after;
  }
};

TEST_F(RoutineTest, RoutineThatDeactivatesItsHostEndsAtItsNextWait) {
  auto* s = GameObject::Create("self")->AddComponent<SelfStopper>();
  s->StartCoroutine(s->Run());
  // Frame one deactivates the host and raises the count to 1. If the second wait were ever
  // resumed, the later frames would make it 2.
  h.Step(4);
  EXPECT_EQ(s->after, 1);
}

engine::Routine Throws() {
  // Waiting first makes the throw happen while the engine resumes the routine in a frame, not
  // inside the start call.
  co_await engine::NextFrame{};
  throw std::runtime_error("routine trouble");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  auto c = host->StartCoroutine(Throws());
  h.Step(2);
  EXPECT_FALSE(c.running());
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "routine trouble"));
}

class ByName : public engine::Behaviour {
 public:
  int ticks = 0;
  engine::Routine DoTick() {
    while (true) {
      co_await engine::NextFrame{};
      ++ticks;
    }
  }
};

}  // namespace

// Starting by string depends on this registered name, so it has to match the text passed to
// StartCoroutine and StopCoroutine.
KIVRA_REGISTER_COMPONENT(ByName, engine::Behaviour) { type.Method("DoTick", &ByName::DoTick); }

namespace {

TEST_F(RoutineTest, StartAndStopByMethodName) {
  auto* b = GameObject::Create("n")->AddComponent<ByName>();
  b->StartCoroutine("DoTick");
  // A second start under the same name adds a routine instead of replacing the first: two routines
  // over two frames give 4 ticks.
  b->StartCoroutine("DoTick");
  h.Step(2);
  EXPECT_EQ(b->ticks, 4);
  b->StopCoroutine("DoTick");  // stops every routine of that name
  h.Step(2);
  EXPECT_EQ(b->ticks, 4);
}

}  // namespace
}  // namespace kivra::test

namespace kivra::test {
namespace {

// A predicate whose captures have destructors is named before the wait (GCC 12 destroys a
// closure written inside a co_await expression twice); such a temporary is refused at compile time.
engine::Routine WaitNamed(std::string text, bool* flag, bool* done) {
  // As a local, the closure lives in the coroutine frame across the wait, and the wait receives it
  // as an lvalue.
  auto ready = [text, flag] { return *flag && !text.empty(); };
  co_await engine::WaitUntil(ready);
  *done = true;
}

TEST(RoutineWaitPredicateTest, NamedPredicateWithCapturesWaitsAndIsFreedOnce) {
  EngineHarness h;
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  bool flag = false, done = false;
  // 64 characters exceed the small-string buffers of the common standard libraries, so the capture
  // owns heap memory and destroying it twice would be a double free.
  host->StartCoroutine(WaitNamed(std::string(64, 'x'), &flag, &done));
  h.Step(2);
  EXPECT_FALSE(done);
  flag = true;
  h.Step();
  EXPECT_TRUE(done);

  auto unsafe = [s = std::string("x")] { return s.empty(); };
  auto plain = [p = &flag] { return *p; };
  // The same closure type is refused as a temporary but accepted as an lvalue reference. A
  // pointer-only closure passes as a temporary, and so does std::function, although it has a
  // destructor.
  static_assert(!engine::SafeAwaitPredicate<decltype(unsafe)>);
  static_assert(engine::SafeAwaitPredicate<decltype(unsafe)&>);
  static_assert(engine::SafeAwaitPredicate<decltype(plain)>);
  static_assert(engine::SafeAwaitPredicate<std::function<bool()>>);
}

}  // namespace
}  // namespace kivra::test
