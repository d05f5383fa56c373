// The engine's time step: a frame's game time clamped to maximumDeltaTime and scaled, the fixed
// steps each frame runs (at most 8), a changed fixedDeltaTime, and time scale 0.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/FrameClock.h"
#include "engine/time/Time.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::Time;

// Counts its FixedUpdate calls and notes what the time reads in them and in Update.
class StepProbe : public engine::Behaviour {
 public:
  int fixedThisFrame = 0;
  std::vector<int> fixedPerFrame;
  float deltaInFixed = -1;
  bool fixedFlagInFixed = false;
  bool fixedFlagInUpdate = true;

  void FixedUpdate() override {
    ++fixedThisFrame;
    deltaInFixed = Time::deltaTime();
    fixedFlagInFixed = Time::inFixedTimeStep();
  }
  void Update() override {
    fixedPerFrame.push_back(fixedThisFrame);
    fixedThisFrame = 0;
    fixedFlagInUpdate = Time::inFixedTimeStep();
  }
};

class TimeStepTest : public ::testing::Test {
 protected:
  void SetFrame(double seconds) { h.engine().SetClock(std::make_unique<engine::VirtualClock>(seconds)); }
  StepProbe* Probe() {
    if (!probe_) probe_ = engine::GameObject::Create("probe")->AddComponent<StepProbe>();
    return probe_;
  }
  // The FixedUpdate calls of each of the next `frames` frames.
  std::vector<int> FixedSteps(int frames) {
    StepProbe* p = Probe();
    h.Step();  // the probe's Start frame
    p->fixedPerFrame.clear();
    h.Step(frames);
    return p->fixedPerFrame;
  }

  EngineHarness h;

 private:
  StepProbe* probe_ = nullptr;
};

TEST_F(TimeStepTest, AFramesGameTimeIsClampedToTheMaximumDeltaTimeAndScaled) {
  struct Case {
    double frame;
    float maximum;
    float scale;
    double delta;
  };
  const Case cases[] = {
      {0.01, 1.0f / 3, 1, 0.01},   {1.0 / 3, 1.0f / 3, 1, 1.0 / 3},
      {0.5, 1.0f / 3, 1, 1.0 / 3}, {2.0, 1.0f / 3, 1, 1.0 / 3},
      {0.2, 0.1f, 1, 0.1},         {0.05, 0.1f, 1, 0.05},
      {0.5, 1.0f / 3, 2, 2.0 / 3}, {0.02, 1.0f / 3, 0.5f, 0.01},
      {0.5, 1.0f / 3, 0, 0},
  };
  EXPECT_NEAR(Time::maximumDeltaTime(), 1.0 / 3, 1e-6);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame << " s, maximum " << c.maximum << ", scale " << c.scale);
    Time::SetMaximumDeltaTime(c.maximum);
    Time::SetTimeScale(c.scale);
    SetFrame(c.frame);
    const engine::TimeState before = h.engine().time();
    h.Step();
    const engine::TimeState& now = h.engine().time();
    EXPECT_NEAR(Time::deltaTime(), c.delta, 1e-6);
    EXPECT_NEAR(now.time - before.time, c.delta, 1e-6);
    // Unscaled and real time take the whole frame.
    EXPECT_NEAR(Time::unscaledDeltaTime(), c.frame, 1e-6);
    EXPECT_NEAR(now.unscaledTime - before.unscaledTime, c.frame, 1e-9);
    EXPECT_NEAR(now.realtimeSinceStartup - before.realtimeSinceStartup, c.frame, 1e-9);
  }
}

TEST_F(TimeStepTest, EachFrameRunsTheFixedStepsItsTimeAsksForAtMostEight) {
  struct Case {
    double frame;
    std::vector<int> steps;
  };
  // The default fixed step is 0.02 s.
  const Case cases[] = {
      {0.01, {0, 1, 0, 1, 0, 1}},
      {0.02, {1, 1, 1, 1}},
      {0.03, {1, 2, 1, 2}},
      {0.05, {2, 3, 2, 3}},
      {1.0 / 60, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
      {0.16, {8, 8, 8}},  // exactly the limit
      {0.17, {8, 8, 8}},  // beyond it: what is left over is dropped, not carried on
      {0.25, {8, 8, 8}},
      {2.0, {8, 8}},  // clamped to 1/3 s first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    // From the first frame of a fresh engine, the probe there from the start.
    h.Relaunch();
    SetFrame(c.frame);
    StepProbe* p = engine::GameObject::Create("probe")->AddComponent<StepProbe>();
    h.Step(static_cast<int>(c.steps.size()));
    EXPECT_EQ(p->fixedPerFrame, c.steps);
  }
}

TEST_F(TimeStepTest, SixtyFramesASecondRunFiftyFixedStepsASecond) {
  SetFrame(1.0 / 60);
  std::vector<int> steps = FixedSteps(600);
  int total = 0;
  for (int n : steps) total += n;
  EXPECT_EQ(total, 500);
  EXPECT_NEAR(h.engine().time().fixedTime, 10.0, 1e-6);
}

TEST_F(TimeStepTest, InsideAFixedStepDeltaTimeIsTheFixedStep) {
  SetFrame(0.05);
  FixedSteps(3);
  StepProbe* p = Probe();
  EXPECT_FLOAT_EQ(p->deltaInFixed, 0.02f);
  EXPECT_TRUE(p->fixedFlagInFixed);
  EXPECT_FALSE(p->fixedFlagInUpdate);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST_F(TimeStepTest, AChangedFixedStepChangesTheStepsPerFrame) {
  SetFrame(0.02);
  Time::SetFixedDeltaTime(0.01f);
  EXPECT_EQ(FixedSteps(3), (std::vector<int>{2, 2, 2}));
  EXPECT_FLOAT_EQ(Probe()->deltaInFixed, 0.01f);
  Time::SetFixedDeltaTime(0.04f);
  Probe()->fixedPerFrame.clear();
  h.Step(4);
  EXPECT_EQ(Probe()->fixedPerFrame, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_FLOAT_EQ(Probe()->deltaInFixed, 0.04f);
}

TEST_F(TimeStepTest, FixedStepAndMaximumDeltaTimeRefuseNonsenseAndKeepTheirOrder) {
  for (float bad : {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    Time::SetFixedDeltaTime(bad);
    Time::SetMaximumDeltaTime(bad);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_NEAR(Time::maximumDeltaTime(), 1.0 / 3, 1e-6);
  }
  Time::SetFixedDeltaTime(1e-7f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.0001f);
  // The maximum frame time is never below the fixed step.
  Time::SetFixedDeltaTime(0.05f);
  Time::SetMaximumDeltaTime(0.01f);
  EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.05f);
  Time::SetFixedDeltaTime(0.5f);
  EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.5f);
}

TEST_F(TimeStepTest, AtTimeScaleZeroGameTimeStandsAndNoFixedStepRuns) {
  SetFrame(0.05);
  FixedSteps(2);
  const double gameTime = h.engine().time().time;
  const double fixedTime = h.engine().time().fixedTime;
  const double realTime = h.engine().time().realtimeSinceStartup;
  Time::SetTimeScale(0);
  Probe()->fixedPerFrame.clear();
  h.Step(10);
  EXPECT_EQ(Probe()->fixedPerFrame, std::vector<int>(10, 0));
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(h.engine().time().time, gameTime);
  EXPECT_EQ(h.engine().time().fixedTime, fixedTime);
  EXPECT_NEAR(h.engine().time().realtimeSinceStartup - realTime, 0.5, 1e-9);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
  // Back at 1, the steps go on where they stood (0.01 s was left over before the pause).
  Time::SetTimeScale(1);
  Probe()->fixedPerFrame.clear();
  h.Step(2);
  EXPECT_EQ(Probe()->fixedPerFrame, (std::vector<int>{3, 2}));
}

}  // namespace
}  // namespace kivra::test

namespace kivra::test {
namespace {

// The smoothed frame time: frames of one length read that length exactly; a change of length or
// time scale is followed a fifth of the way each frame.
TEST(SmoothDeltaTimeTest, EvenFramesReadTheirLengthAndChangesAreFollowedGradually) {
  EngineHarness h;
  h.Step();
  EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 1.0f / 60.0f) << "the first frame as it is";
  h.Step(10);
  EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), Time::deltaTime());

  auto clock = std::make_unique<engine::VirtualClock>(1.0 / 30.0);
  h.engine().SetClock(std::move(clock));
  h.Step();
  const double expected = 1.0 / 60.0 + (1.0 / 30.0 - 1.0 / 60.0) * 0.2;
  EXPECT_NEAR(Time::smoothDeltaTime(), expected, 1e-7);
  h.Step(100);
  EXPECT_NEAR(Time::smoothDeltaTime(), 1.0 / 30.0, 1e-7);

  // It is game time: at time scale 0 it fades out.
  Time::SetTimeScale(0.0f);
  h.Step();
  EXPECT_NEAR(Time::smoothDeltaTime(), 0.8 / 30.0, 1e-7);
  h.Step(200);
  EXPECT_NEAR(Time::smoothDeltaTime(), 0.0, 1e-7);
}

}  // namespace
}  // namespace kivra::test
