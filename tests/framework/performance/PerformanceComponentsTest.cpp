// The scene components that follow the performance group and report frame rates: group
// variants, light shadows, the scene's frame-rate report and the on-screen readout.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/quality/Light.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/Text.h"
#include "framework/core/ZtApiState.h"
#include "framework/performance/FPSDisplay.h"
#include "framework/performance/FrameRateText.h"
#include "framework/performance/PerformanceLogger.h"
#include "framework/performance/PerformanceSettings.h"
#include "framework/utils/ServiceStage.h"
#include "framework/vr/VRSystem.h"
#include "framework/vr/VRSystemRuntimeBase.h"
#include "services/analytics/LocalAnalyticsPlatform.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Group = Zentor::PerformanceSettings::PerformanceGroup;
using services::AnalyticsParameter;

class PerformanceComponentsTest : public ::testing::Test {
 protected:
  // Writes the shared results directly, as if a check had finished, so no check has to run. Group
  // and average are set independently of each other, which lets a test show which of the two a
  // component follows.
  static void SetResults(Group group, float average) {
    auto& r = engine::Static<Zentor::PerformanceResults>();
    r.group = group;
    r.averageFPS = average;
    r.done = true;
  }
  void SetFps(double fps) { h.engine().SetClock(std::make_unique<engine::VirtualClock>(1.0 / fps)); }

  EngineHarness h;
  ServiceStage stage;
};

// All three variants start active, so the component has to hide those that do not fit. The low-end
// variant exists, but availableLowEnd is false, so a low-end device loses the whole part.
constexpr const char* kVariants = R"({"objects": [
  {"name": "Part", "components": [{"type": "PerformanceObject", "availableLowEnd": false,
     "rootHighEnd": "Part/High", "rootMedium": "Part/Medium", "rootLowEnd": "Part/Low"}],
   "children": [{"name": "High"}, {"name": "Medium"}, {"name": "Low"}]}
]})";

TEST_F(PerformanceComponentsTest, PerformanceObjectShowsTheGroupsVariantOrSwitchesItselfOff) {
  struct Case {
    std::optional<Group> group;
    bool partActive;
    const char* shown;
  };
  // The case without a group must stay first. SetResults is not undone between cases, so after the
  // first call there is no longer a state in which nothing was measured.
  const Case cases[] = {
      {std::nullopt, true, "High"},  // before any check
      {Group::HighEnd, true, "High"},
      {Group::Medium, true, "Medium"},
      {Group::LowEnd, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    if (c.group) SetResults(*c.group, 30);
    ASSERT_TRUE(h.LoadSceneJson(kVariants));
    h.Step();
    EXPECT_EQ(h.Find("Part")->activeSelf(), c.partActive);
    // For the low-end case the shown name is empty and matches no variant. Since activeSelf reads
    // an object's own flag, the variants must then be switched off themselves and not just hidden
    // by their inactive parent.
    for (const char* name : {"High", "Medium", "Low"})
      EXPECT_EQ(h.Find(std::string("Part/") + name)->activeSelf(), std::string(name) == c.shown) << name;
  }
}

// The limit itself keeps the shadows: at 10 they stay Soft, at 9.5 they go. The group is HighEnd
// in every measured case, so the outcome follows from the average alone. Before any check the
// average is -1, which lies below the limit as well.
TEST_F(PerformanceComponentsTest, LightShadowsGoOffBelowTheThresholdAndBeforeAnyCheck) {
  constexpr const char* kLight = R"({"objects": [{"name": "Sun", "components": [
    {"type": "Light", "shadows": "Soft"}, {"type": "LightPeformanceModifier", "disableShadowBelowFPS": 10}]}]})";
  struct Case {
    std::optional<float> average;
    engine::LightShadows shadows;
  };
  const Case cases[] = {
      {std::nullopt, engine::LightShadows::None},
      {9.5f, engine::LightShadows::None},
      {10.0f, engine::LightShadows::Soft},
      {40.0f, engine::LightShadows::Soft},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.average.value_or(-1));
    if (c.average) SetResults(Group::HighEnd, *c.average);
    // Each case loads the scene again, which gives it a new light with Soft shadows; a light
    // changed by the case before would hide a wrong result.
    ASSERT_TRUE(h.LoadSceneJson(kLight));
    h.Step();
    EXPECT_EQ(h.Find("Sun")->GetComponent<engine::Light>()->shadows, c.shadows);
  }
}

constexpr const char* kLogger = R"({"objects": [
  {"name": "Ride", "components": [{"type": "PerformanceLogger", "txtFps": "Fps"}]},
  {"name": "Fps", "active": false, "components": [{"type": "Text"}]}
]})";

// The report is made when the scene is left, so each half loads an empty scene to bring it about.
// A hundred frames are still too few and 101 are enough.
TEST_F(PerformanceComponentsTest, TheLoggerReportsTheScenesRateOnlyAfterMoreThanAHundredFrames) {
  ASSERT_TRUE(h.LoadSceneJson(kLogger));
  h.Step(100);
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "next"));
  EXPECT_TRUE(ServiceStage::Events("trx_fps").empty());
  EXPECT_FALSE(h.log().Contains("FPS Log"));

  SetFps(32);
  ASSERT_TRUE(h.LoadSceneJson(kLogger));
  h.Step(101);
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "next"));
  const auto events = ServiceStage::Events("trx_fps");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].parameters, (std::vector<AnalyticsParameter>{AnalyticsParameter::Integer("fps", 32)}));
  EXPECT_TRUE(h.log().Contains("FPS Log -> 32"));
}

// A tie goes to the even number: 24.5 becomes 24, 25.5 becomes 26 and 20.5 becomes 20. The 250
// frames are well past the minimum for a report.
TEST_F(PerformanceComponentsTest, TheLoggerReportsASteadyRateAsThatRate) {
  struct Case {
    double fps;
    int reported;
  };
  // Halves go to the even neighbour, also when the summed frame times put them a hair off.
  for (const auto& c :
       {Case{25, 25}, Case{30, 30}, Case{50, 50}, Case{60, 60}, Case{24.5, 24}, Case{25.5, 26}, Case{20.5, 20}}) {
    SCOPED_TRACE(c.fps);
    SetFps(c.fps);
    ASSERT_TRUE(h.LoadSceneJson(kLogger));
    h.Step(250);
    // Read before the next scene is loaded, because the logger belongs to the scene that is then
    // replaced.
    auto* logger = h.Find("Ride")->GetComponent<Zentor::PerformanceLogger>();
    // Only whole rates are compared exactly. For the halves, the reported integer below is what
    // counts.
    if (c.fps == static_cast<int>(c.fps)) {
      EXPECT_EQ(logger->fps, c.fps);
    }
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "next"));
    const auto events = ServiceStage::Events("trx_fps");
    ASSERT_FALSE(events.empty());
    // Events pile up over the cases of the loop, so only the last one belongs to the current rate.
    EXPECT_EQ(events.back().parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Integer("fps", c.reported)}));
  }
}

// A VR runtime that is always in stereo.
class StereoRuntime : public Zentor::VRSystemRuntimeBase {
 public:
  bool IsVREnabled() const override { return true; }
};

// The VR system sits on an object that survives scene loads, since the logger reports while its
// scene is being replaced. In VR the report goes out under another name and not in addition:
// trx_fps has to stay empty.
TEST_F(PerformanceComponentsTest, InVRTheLoggersEventIsTheVROne) {
  auto* go = engine::GameObject::Create("[vr]");
  engine::DontDestroyOnLoad(go);
  auto* vr = go->AddComponent<Zentor::VRSystem>();
  vr->UseRuntime(std::make_unique<StereoRuntime>());
  // Set before the logger's scene is loaded, so the logger finds the VR system from its first
  // frame on.
  engine::Static<Zentor::ZtApiState>().vr = engine::Ref<Zentor::VRSystem>(vr);
  ASSERT_TRUE(h.LoadSceneJson(kLogger));
  h.Step(120);
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "next"));
  EXPECT_TRUE(ServiceStage::Events("trx_fps").empty());
  const auto events = ServiceStage::Events("trx_fps_vr");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].parameters, (std::vector<AnalyticsParameter>{AnalyticsParameter::Integer("fps", 60)}));
}

TEST_F(PerformanceComponentsTest, TheLoggerCountsOnlyWhileEnabled) {
  ASSERT_TRUE(h.LoadSceneJson(kLogger));
  auto* logger = h.Find("Ride")->GetComponent<Zentor::PerformanceLogger>();
  // Switched off before the first step, so not one of the 150 frames is counted. After it is
  // switched on again, the count is exactly the 101 frames that follow.
  logger->SetEnabled(false);
  h.Step(150);
  EXPECT_EQ(logger->frameCount, 0);
  logger->SetEnabled(true);
  h.Step(101);
  EXPECT_EQ(logger->frameCount, 101);
}

TEST_F(PerformanceComponentsTest, TheLoggerShowsItsReadoutOnlyWithDebugFps) {
  ASSERT_TRUE(h.LoadSceneJson(kLogger));
  h.Step(10);
  EXPECT_FALSE(h.Find("Fps")->activeSelf());
  EXPECT_EQ(h.Find("Fps")->GetComponent<engine::Text>()->text, "");

  // The variable is set before the scene is loaded again, so the new logger meets it from the
  // start. Ten frames are enough for the readout, although they are too few for a report.
  stage.SetVariable("debugFPS", "true");
  SetFps(25);
  ASSERT_TRUE(h.LoadSceneJson(kLogger));
  h.Step(10);
  EXPECT_TRUE(h.Find("Fps")->activeSelf());
  EXPECT_EQ(h.Find("Fps")->GetComponent<engine::Text>()->text, "25.0 FPS");
}

// 29.5 and 30.5 both become 30, while 30.49 and 30.51 go to their nearest neighbours. A rate that
// is not a number becomes 0, so no undefined conversion to int takes place.
TEST_F(PerformanceComponentsTest, TheLoggersWholeRateRoundsHalvesToEven) {
  struct Case {
    double rate;
    int rounded;
  };
  for (const auto& c :
       {Case{29.5, 30}, Case{30.5, 30}, Case{30.49, 30}, Case{30.51, 31}, Case{0, 0}, Case{std::nan(""), 0}}) {
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(Zentor::FrameRateText::RoundHalfEven(c.rate), c.rounded);
  }
  // Every {value} in the pattern is replaced, not just the first, and 59.96 is rounded to one
  // decimal as 60.0. An infinite rate is written as 0.0.
  EXPECT_EQ(Zentor::FrameRateText::Fill("{value} FPS / {value}", 59.96), "60.0 FPS / 60.0");
  EXPECT_EQ(Zentor::FrameRateText::OneDecimal(std::numeric_limits<double>::infinity()), "0.0");
}

// Despite its name, updateRateSeconds is a number of refreshes per second: 4 gives a span of 1/4
// s. At 32 fps eight frames fill exactly 0.25 s, and the ninth passes it, so the text becomes 9 /
// 0.28125 = 32.0.
TEST_F(PerformanceComponentsTest, FpsDisplayRefreshesAtItsRateAndNeverDividesByZero) {
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "Display", "components": [{"type": "FPSDisplay", "txtFps": "Display", "updateRateSeconds": 4}, {"type": "Text"}]}
  ]})"));
  auto* text = h.Find("Display")->GetComponent<engine::Text>();
  SetFps(32);
  h.Step(8);  // exactly 0.25 s: not yet past the span
  EXPECT_EQ(text->text, "0.0 FPS");
  h.Step();
  EXPECT_EQ(text->text, "32.0 FPS");
  for (int window = 0; window < 3; ++window) {  // each window counts its own frames over its own time
    h.Step(9);
    EXPECT_EQ(text->text, "32.0 FPS") << window;
  }

  auto* display = h.Find("Display")->GetComponent<Zentor::FPSDisplay>();
  // A rate of zero has no finite span, and the text must still keep a sensible value.
  display->updateRateSeconds = 0;
  h.Step(20);
  EXPECT_EQ(text->text, "32.0 FPS");
  // Frames now take no time at all, so frames divided by time would give inf or nan; neither may
  // reach the text.
  h.engine().SetClock(std::make_unique<engine::VirtualClock>(0.0));
  display->updateRateSeconds = 4;
  h.Step(20);
  EXPECT_EQ(text->text.find("inf"), std::string::npos);
  EXPECT_EQ(text->text.find("nan"), std::string::npos);
}

}  // namespace
}  // namespace kivra::test
