// The performance check: groups by measured frame rate, prop counts, the user properties, the
// quality level during the check, the debug readout, and a second check that measures afresh.

#include "framework/performance/PerformanceCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/quality/QualitySettings.h"
#include "engine/time/FrameClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "framework/performance/PerformanceSettings.h"
#include "framework/utils/ServiceStage.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Zentor::PerformanceCheck;
using Group = Zentor::PerformanceSettings::PerformanceGroup;

// The %s sits directly after the last property of the component, so whatever replaces it must be
// empty or begin with a comma. Scenery and Debug start inactive, which lets a test see the check
// switch them on.
constexpr const char* kScene = R"({"objects": [
  {"name": "Check", "components": [{"type": "PerformanceCheck", "rootTestScenery": "Scenery",
                                    "debugResult": "Debug"%s}]},
  {"name": "Scenery", "active": false},
  {"name": "Debug", "active": false, "components": [{"type": "Text"}]}
]})";

// Fills the single %s of the template. An empty string leaves the component with its default
// values. The placeholder must be present, because replace throws when find returns npos.
std::string SceneWith(const std::string& fields) {
  std::string s = kScene;
  s.replace(s.find("%s"), 2, fields);
  return s;
}

class PerformanceCheckTest : public ::testing::Test {
 protected:
  // Every frame lasts exactly 1/fps seconds of virtual time, so the measured rate depends on the
  // clock given here and not on the speed of the machine.
  explicit PerformanceCheckTest(double fps = 60) : h(Options(fps)) {}
  static EngineHarness::Options Options(double fps) {
    EngineHarness::Options o;
    o.frameDuration = 1.0 / fps;
    return o;
  }
  // Replaces the clock of the running engine, so one test can measure several rates in turn
  // without a new harness.
  void SetFps(double fps) { h.engine().SetClock(std::make_unique<engine::VirtualClock>(1.0 / fps)); }
  static const Zentor::PerformanceResults& Results() { return engine::Static<Zentor::PerformanceResults>(); }
  // Looks the component up on each call. A pointer kept from an earlier scene would not refer to
  // the check of the scene loaded last.
  PerformanceCheck* Check() { return h.Find("Check")->GetComponent<PerformanceCheck>(); }
  // Loads the scene, steps once and then waits for the check to end. The single step comes first
  // so that a check that has not begun yet is not mistaken for a finished one. The limit of 2000
  // frames is ample: the default check of 4 s takes 256 frames at 64 fps.
  bool RunCheck(const std::string& fields = "") {
    if (!h.LoadSceneJson(SceneWith(fields))) return false;
    h.Step();
    return h.StepUntil([&] { return !Check()->IsRunning(); }, 2000);
  }

  EngineHarness h;
  ServiceStage stage;
};

// An average of -1 together with done being false marks that nothing was measured. The group still
// reads as HighEnd, so a caller that asks too early gets the full 22 props.
TEST_F(PerformanceCheckTest, BeforeAnyCheckTheDeviceCountsAsHighEnd) {
  EXPECT_EQ(Zentor::PerformanceSettings::group(), Group::HighEnd);
  EXPECT_EQ(PerformanceCheck::GetRecommendedPropCount(), 22);
  EXPECT_EQ(Results().averageFPS, -1.0f);
  EXPECT_FALSE(Results().done);
}

// The fps property holds the whole part of the rate, not the nearest number: 25.6 is reported as
// "25". Its frame lasts 5/128 s, which is 0.0390625 and exact in binary.
TEST_F(PerformanceCheckTest, TheMeasuredRateSetsTheGroupThePropCountAndTheUserProperties) {
  struct Case {
    double fps;
    Group group;
    int props;
    const char* name;
    const char* fpsText;
  };
  // Frame durations exact in binary, so that the rates are exact too.
  const Case cases[] = {
      {64, Group::HighEnd, 22, "highend", "64"},
      {25.6, Group::Medium, 6, "medium", "25"},
      {16, Group::LowEnd, 2, "lowend", "16"},
  };
  // All cases share one engine and one set of results, so each run also has to overwrite what the
  // case before it left behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fps);
    SetFps(c.fps);
    ASSERT_TRUE(RunCheck());
    EXPECT_TRUE(Results().done);
    EXPECT_NEAR(Results().averageFPS, c.fps, 1e-3);
    EXPECT_EQ(Zentor::PerformanceSettings::group(), c.group);
    EXPECT_EQ(PerformanceCheck::GetRecommendedPropCount(), c.props);
    EXPECT_EQ(ServiceStage::UserProperty("performance_group"), c.name);
    EXPECT_EQ(ServiceStage::UserProperty("performance_fps"), c.fpsText);
  }
}

// Frames of the given durations, over and over.
class PatternClock : public engine::FrameClock {
 public:
  // The list must not be empty, since the index is taken modulo its size.
  explicit PatternClock(std::vector<double> durations) : durations_(std::move(durations)) {}
  double NextFrameDuration() override { return durations_[next_++ % durations_.size()]; }
  bool realtime() const override { return false; }

 private:
  std::vector<double> durations_;
  // Counts on through every frame the engine asks for and is not reset when a check starts, so a
  // check may begin anywhere in the pattern.
  size_t next_ = 0;
};

// Compares with EXPECT_EQ on purpose. The property is truncated, so a 25 fps run measured as
// 24.9999 would be reported as "24". The groups also place the default upper threshold: 28 is
// highend while 25 is medium.
TEST_F(PerformanceCheckTest, ASteadyRateMeasuresExactlyThatRate) {
  // Durations such as 1/25 s are not exact in binary: their sum over the check is a little off.
  struct Case {
    double fps;
    const char* group;
  };
  const Case cases[] = {{25, "medium"},  {30, "highend"}, {50, "highend"}, {60, "highend"},
                        {28, "highend"}, {20, "medium"},  {10, "lowend"},  {24, "medium"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fps);
    SetFps(c.fps);
    ASSERT_TRUE(RunCheck());
    EXPECT_EQ(Results().averageFPS, static_cast<float>(c.fps));
    EXPECT_EQ(ServiceStage::UserProperty("performance_fps"), std::to_string(static_cast<int>(c.fps)));
    EXPECT_EQ(ServiceStage::UserProperty("performance_group"), c.group);
  }
}

// The rate is the number of frames divided by the sum of their durations, not the mean of the
// single rates. For 1/25 s and 1/50 s that is 2 / 0.06 = 33.3, reported as "33", whereas the mean
// of 25 and 50 would give 37.5.
TEST_F(PerformanceCheckTest, AnUnevenRateIsTheFramesOverTheirTimeTruncated) {
  struct Case {
    std::vector<double> durations;
    const char* fps;
    const char* group;
  };
  // Where the pattern stands when the check starts decides whether the last frame is a short or
  // a long one; every case holds for each.
  const Case cases[] = {
      {{1.0 / 25, 1.0 / 50}, "33", "highend"},            // 33.3
      {{1.0 / 50, 1.0 / 25, 1.0 / 25}, "30", "highend"},  // three frames every 0.1 s
      {{0.05, 0.03, 0.03}, "27", "medium"},               // 27.2
      {{1.0 / 60, 1.0 / 60, 0.1}, "22", "medium"},        // 22.2 to 22.7
      {{0.06, 0.04}, "20", "medium"},                     // two frames every 0.1 s: the threshold itself
      {{0.1, 0.05}, "13", "lowend"},                      // 13.3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fps);
    h.engine().SetClock(std::make_unique<PatternClock>(c.durations));
    ASSERT_TRUE(RunCheck());
    EXPECT_EQ(ServiceStage::UserProperty("performance_fps"), c.fps);
    EXPECT_EQ(ServiceStage::UserProperty("performance_group"), c.group);
  }
}

// Both limits are inclusive: with 32 and 16 set in the scene, 32 fps is HighEnd and 16 fps is
// Medium. The frame durations 1/32, 1/16 and 1/8 are exact in binary, so the measured rate lands
// on the limit itself and not just beside it.
TEST_F(PerformanceCheckTest, TheThresholdsThemselvesBelongToTheHigherGroup) {
  struct Case {
    double fps;
    Group group;
  };
  for (const auto& c : {Case{32, Group::HighEnd}, Case{16, Group::Medium}, Case{8, Group::LowEnd}}) {
    SCOPED_TRACE(c.fps);
    SetFps(c.fps);
    ASSERT_TRUE(RunCheck(R"(, "fpsHigh": 32, "fpsMedium": 16)"));
    EXPECT_EQ(Zentor::PerformanceSettings::group(), c.group);
  }
}

TEST_F(PerformanceCheckTest, CountsUnscaledTimeForTheCheckDurationAndShowsTheSceneryMeanwhile) {
  // With a scale of zero, scaled time stands still, so a check that counted it would never reach
  // its two seconds.
  engine::Time::SetTimeScale(0.0f);  // a paused scene still measures
  ASSERT_TRUE(h.LoadSceneJson(SceneWith(R"(, "checkDuration": 2)")));
  // Taken before the first step, so the measured span includes the frame in which the check
  // starts.
  const double start = h.engine().time().realtimeSinceStartup;
  h.Step();
  EXPECT_TRUE(Check()->IsRunning());
  EXPECT_TRUE(h.Find("Scenery")->activeSelf());
  ASSERT_TRUE(h.StepUntil([&] { return !Check()->IsRunning(); }, 2000));
  // The tolerance is two and a half frames at 60 fps, about 0.042 s, which leaves room for the
  // starting frame and for the last frame running past the duration.
  EXPECT_NEAR(h.engine().time().realtimeSinceStartup - start, 2.0, 2.5 / 60);
  EXPECT_FALSE(h.Find("Scenery")->activeSelf());
  EXPECT_NEAR(Results().averageFPS, 60.0, 1e-3);
}

// The first check covers 4 s at 60 fps and the second 4 s at 25 fps. If the counters were carried
// over, the result would be 340 frames in 8 s, or 42.5 fps, and the group would be highend instead
// of medium.
TEST_F(PerformanceCheckTest, ASecondCheckMeasuresAfresh) {
  ASSERT_TRUE(RunCheck());
  EXPECT_EQ(Check()->checkDuration, 4.0f);
  SetFps(25);
  Check()->StartTest();
  ASSERT_TRUE(h.StepUntil([&] { return !Check()->IsRunning(); }, 2000));
  EXPECT_NEAR(Results().averageFPS, 25.0, 1e-3);
  EXPECT_EQ(ServiceStage::UserProperty("performance_group"), "medium");
}

// Level 0 is a real level here and not a sign for "leave it alone". The two expensive switches are
// the one into the check's level and the one back to level 3.
TEST_F(PerformanceCheckTest, SwitchesTheQualityLevelForTheCheckAndPutsItBack) {
  ASSERT_TRUE(h.LoadSceneJson(SceneWith(R"(, "qualitySettings": 0)")));
  h.Step();
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  ASSERT_TRUE(h.StepUntil([&] { return !Check()->IsRunning(); }, 2000));
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
  EXPECT_EQ(engine::QualitySettings::expensiveSwitchCount(), 2);
}

TEST_F(PerformanceCheckTest, ACheckCutShortByASceneChangePutsTheQualityLevelBack) {
  ASSERT_TRUE(h.LoadSceneJson(SceneWith(R"(, "qualitySettings": 1)")));
  // Ten frames at 60 fps are a sixth of a second, far short of the 4 s check, so it is still
  // running when the next scene is loaded.
  h.Step(10);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "next"));
  h.Step();
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
  // A check that was cut short leaves no result and reports no user property; only the quality
  // level is put back.
  EXPECT_FALSE(Results().done);
  EXPECT_EQ(ServiceStage::UserProperty("performance_group"), "<unset>");
}

// The comparison is case-sensitive, so "TRUE" counts as little as an empty value. The readout then
// stays hidden and its text is never written.
TEST_F(PerformanceCheckTest, TheDebugReadoutShowsOnlyWithDebugFpsExactlyTrue) {
  for (const char* value : {"", "TRUE", "yes"}) {
    SCOPED_TRACE(value);
    stage.SetVariable("debugFPS", value);
    ASSERT_TRUE(RunCheck());
    EXPECT_FALSE(h.Find("Debug")->activeSelf());
    EXPECT_EQ(h.Find("Debug")->GetComponent<engine::Text>()->text, "");
  }
  stage.SetVariable("debugFPS", "true");
  SetFps(25);
  ASSERT_TRUE(RunCheck());
  EXPECT_TRUE(h.Find("Debug")->activeSelf());
  // The readout shows one decimal place, unlike the fps user property, which is a whole number.
  EXPECT_EQ(h.Find("Debug")->GetComponent<engine::Text>()->text, "25.0 FPS");
}

// The five steps give a wrongly automatic start time to show itself before the check is started by
// hand.
TEST_F(PerformanceCheckTest, WithoutStartOnStartItWaitsToBeStarted) {
  ASSERT_TRUE(h.LoadSceneJson(SceneWith(R"(, "startOnStart": false)")));
  h.Step(5);
  EXPECT_FALSE(Check()->IsRunning());
  Check()->StartTest();
  Check()->StartTest();  // a second start while running is ignored
  EXPECT_TRUE(Check()->IsRunning());
  ASSERT_TRUE(h.StepUntil([&] { return !Check()->IsRunning(); }, 2000));
  EXPECT_EQ(ServiceStage::Records().size(), 2u);  // one group, one rate
}

}  // namespace
}  // namespace kivra::test
