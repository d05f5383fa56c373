// The small scene aids: the notch layout, switching off at start, the diagnostic log console
// and the download-speed probe.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/WebFake.h"
#include "framework/settings/BuildProfile.h"
#include "framework/utils/DetectInternetSpeed.h"
#include "framework/utils/DeviceLayoutEvents.h"
#include "framework/utils/LogConsole.h"
#include "framework/utils/ServiceStage.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

// The engine in h has to run before the stage creates its objects, so the order of these members
// matters.
class SmallComponentsTest : public ::testing::Test {
 protected:
  EngineHarness h;
  ServiceStage stage;
};

// The content is 800 wide with a centred pivot. Narrowing it by the shift of 40 and moving it by
// half of that, 20, takes its left edge from -400 to -360 and leaves its right edge at 400.
constexpr const char* kNotch = R"({"objects": [
  {"name": "Layout", "components": [{"type": "DeviceLayoutEvents", "notchContentArea": "Content", "notchFiller": "Filler",
     "notchSizeShift": 40, "OnNotchDetected": [{"target": "Marker", "type": "GameObject", "method": "SetActive", "arg": true}]}]},
  {"name": "Content", "components": [{"type": "RectTransform", "pivot": [0.5, 0.5], "sizeDelta": [800, 600]}]},
  {"name": "Filler", "components": [{"type": "RectTransform", "sizeDelta": [0, 600]}]},
  {"name": "Marker", "active": false}
]})";

TEST_F(SmallComponentsTest, WithoutANotchTheLayoutStaysAsItIs) {
  ASSERT_TRUE(h.LoadSceneJson(kNotch));
  h.Step();
  EXPECT_FALSE(Zentor::DeviceLayoutEvents::HasNotch());
  EXPECT_FALSE(h.Find("Marker")->activeSelf());
  auto* content = dynamic_cast<engine::RectTransform*>(h.Find("Content")->transform());
  EXPECT_EQ(content->sizeDelta().x, 800.0f);
  EXPECT_EQ(content->anchoredPosition().x, 0.0f);
}

TEST_F(SmallComponentsTest, ANotchMovesAndNarrowsTheContentAndWidensTheFiller) {
  // Replaces the device's answer before the load, so the layout finds a notch when it starts.
  Zentor::DeviceLayoutEvents::SetNotchQuery([] { return true; });
  ASSERT_TRUE(h.LoadSceneJson(kNotch));
  h.Step();
  EXPECT_TRUE(h.Find("Marker")->activeSelf());
  auto* content = dynamic_cast<engine::RectTransform*>(h.Find("Content")->transform());
  auto* filler = dynamic_cast<engine::RectTransform*>(h.Find("Filler")->transform());
  EXPECT_EQ(content->anchoredPosition().x, 20.0f);
  EXPECT_EQ(content->sizeDelta().x, 760.0f);
  // The filler starts with no width and takes up the 40 units the content gave away.
  EXPECT_EQ(filler->rect().width, 40.0f);
}

TEST_F(SmallComponentsTest, DisableOnStartSwitchesItsObjectOff) {
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Hint", "components": [{"type": "DisableOnStart"}]}]})"));
  // Loading alone leaves the object on; it is the first step that switches it off.
  EXPECT_TRUE(h.Find("Hint")->activeSelf());
  h.Step();
  EXPECT_FALSE(h.Find("Hint")->activeSelf());
}

// The console component is registered under the type name "log", and its "text" names the object
// holding the input field.
constexpr const char* kConsole = R"({"objects": [
  {"name": "Console", "components": [{"type": "log", "text": "Field"}]},
  {"name": "Field", "components": [{"type": "InputField"}]}
]})";

TEST_F(SmallComponentsTest, TheLogConsoleStaysEmptyOutsideDiagnosticBuilds) {
  ASSERT_TRUE(h.LoadSceneJson(kConsole));
  h.Step();
  // Logged after the console has started, so an empty field shows that it never began to listen.
  engine::Log::Info("secret reply");
  h.Step();
  EXPECT_EQ(h.Find("Field")->GetComponent<engine::InputField>()->text(), "");
  EXPECT_FALSE(h.Find("Console")->GetComponent<Zentor::LogConsole>()->listening());
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "works only in diagnostic builds"));
}

TEST_F(SmallComponentsTest, TheLogConsoleShowsTheLastMessagesOneALine) {
  // Set in memory before the load, because the console needs the diagnostic build when it starts.
  stage.profile()->devMode = true;
  ASSERT_TRUE(h.LoadSceneJson(kConsole));
  h.Step();
  engine::Log::Info("first");
  engine::Log::Warning("second");
  h.Step();
  auto* field = h.Find("Field")->GetComponent<engine::InputField>();
  EXPECT_EQ(field->text(), "first\nsecond");

  // Messages may come from any thread, while the field is filled in the main thread's step. The
  // join makes sure all 300 are logged before that step.
  std::thread writer([] {
    for (int i = 0; i < 300; ++i) engine::Log::Info("line " + std::to_string(i));
  });
  writer.join();
  h.Step();
  const std::string text = field->text();
  // Only the last 200 lines are kept: of 0 to 299 those are 100 to 299. 199 line breaks separate
  // them, with none after the last.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 199);
  EXPECT_EQ(text.substr(0, text.find('\n')), "line 100");
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), "line 299");

  // Loading an empty scene destroys the console. The message after it would reach a dead object if
  // the console had not stopped listening.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "next"));
  engine::Log::Info("after");  // the listener went with the console
}

TEST_F(SmallComponentsTest, TheSpeedProbeLogsKilobytesPerSecondInDiagnosticBuilds) {
  stage.profile()->devMode = true;
  stage.SetVariable("speedTestURL", "https://probe.example/file.jpg");
  auto& web = engine::WebFake::Install();
  // The body is 103,400 bytes, which is 100 whole kilobytes; the remaining 1,000 bytes do not
  // count towards the speed.
  web.Route("https://probe.example/*").Body(std::string(100 * 1024 + 1000, 'x')).DelayFrames(30);
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Probe", "components": [{"type": "DetectInternetSpeed"}]}]})"));
  ASSERT_TRUE(h.StepUntil([&] { return h.log().Contains("[speed]"); }, 200));
  // 100 whole kilobytes in about half a second.
  const auto lines = h.log().Messages();
  const auto it =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("[speed]"); });
  ASSERT_NE(it, lines.end());
  // Skips the eight characters of "[speed] "; stod then stops at the blank before "KB/s".
  const double speed = std::stod(it->substr(8));
  // 31 frames at 60 a second are about 0.52 s, so about 193.5 KB/s. The tolerance of 15 lets the
  // measured time differ by two frames either way.
  EXPECT_NEAR(speed, 100.0 / (31.0 / 60), 15.0);
  EXPECT_NE(it->find(" KB/s"), std::string::npos);
  EXPECT_EQ(web.Requests().size(), 1u);
}

TEST_F(SmallComponentsTest, TheSpeedProbeNeedsAnHttpsUrlAndADiagnosticBuild) {
  auto& web = engine::WebFake::Install();
  const std::string probe = R"({"objects": [{"name": "Probe", "components": [{"type": "DetectInternetSpeed"}]}]})";
  stage.SetVariable("speedTestURL", "https://probe.example/file.jpg");
  // Each of the three loads meets one refusal: first a good URL without devMode, then devMode with
  // plain http, then devMode with an empty URL. No request may go out in any of them.
  ASSERT_TRUE(h.LoadSceneJson(probe));
  h.Step(5);
  stage.profile()->devMode = true;
  stage.SetVariable("speedTestURL", "http://probe.example/file.jpg");
  ASSERT_TRUE(h.LoadSceneJson(probe));
  h.Step(5);
  stage.SetVariable("speedTestURL", "");
  ASSERT_TRUE(h.LoadSceneJson(probe));
  h.Step(5);
  EXPECT_TRUE(web.Requests().empty());
  EXPECT_TRUE(h.log().Contains("works only in diagnostic builds"));
  EXPECT_TRUE(h.log().Contains("must be an https URL"));
  EXPECT_TRUE(h.log().Contains("is not set"));
}

TEST_F(SmallComponentsTest, TheSpeedIsWholeKilobytesOverSecondsWithTwoDecimals) {
  using Zentor::DetectInternetSpeed;
  // 2047 bytes hold one whole kilobyte, so the result is 1 and not 2. 10240 bytes are 10
  // kilobytes, and 10 / 3 is cut to 3.33. Zero seconds give 0 instead of a division by zero.
  EXPECT_EQ(DetectInternetSpeed::KilobytesPerSecond(2047, 1.0), 1.0);
  EXPECT_EQ(DetectInternetSpeed::KilobytesPerSecond(10240, 3.0), 3.33);
  EXPECT_EQ(DetectInternetSpeed::KilobytesPerSecond(10240, 0.0), 0.0);
}

}  // namespace
}  // namespace kivra::test
