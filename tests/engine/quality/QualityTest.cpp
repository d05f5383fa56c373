// Quality levels, lights' shadows in scene data, and the frame-rate readouts.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/quality/FrameRate.h"
#include "engine/quality/Light.h"
#include "engine/quality/QualitySettings.h"
#include "engine/time/FrameClock.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::QualitySettings;

// The harness starts at level 3 of six. Going to 0 is one switch and an expensive one; asking for
// 99 lands on 5, the last index, as a second, cheap switch. Asking for 5 again then leaves both
// counts alone, even with the expensive flag set.
TEST(QualitySettingsTest, SwitchesClampedToTheLevelsAndCountsExpensiveChanges) {
  EngineHarness h;
  EXPECT_EQ(QualitySettings::names().size(), 6u);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  QualitySettings::SetQualityLevel(0, true);
  QualitySettings::SetQualityLevel(99, false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  QualitySettings::SetQualityLevel(5, true);  // no change
  EXPECT_EQ(QualitySettings::switchCount(), 2);
  EXPECT_EQ(QualitySettings::expensiveSwitchCount(), 1);
  // A shorter list pulls the current level back into range: 5 becomes 1, the last of two names.
  QualitySettings::SetNames({"Low", "High"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  QualitySettings::SetQualityLevel(-4);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

  // Level 3 could not exist among two names, so a relaunch brings back the level list along with
  // the level.
  h.Relaunch();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

TEST(LightTest, SceneDataSetsTheShadows) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(
      R"({"objects": [{"name": "Sun", "components": [{"type": "Light", "shadows": "Soft", "intensity": 0.5}]}]})"));
  auto* light = h.Find("Sun")->GetComponent<engine::Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->shadows, engine::LightShadows::Soft);
  EXPECT_FLOAT_EQ(light->intensity, 0.5f);
}

TEST(FrameRateTest, ReadsTheLastFrameAndTheLastSecond) {
  EngineHarness::Options o;
  o.frameDuration = 1.0 / 50;
  EngineHarness h(o);
  h.Step();
  EXPECT_NEAR(engine::FrameRate::Current(), 50.0, 1e-9);
  // This first call also starts the watching: 101 frames are stepped in all, but only the 100
  // after it are counted below.
  EXPECT_EQ(engine::FrameRate::Average(), 0.0);  // nothing watched yet
  h.Step(100);
  EXPECT_NEAR(engine::FrameRate::Average(), 50.0, 1e-6);
  EXPECT_EQ(engine::FrameRate::watchedFrames(), 100);

  // Slower frames take over the window within a second.
  auto clock = std::make_unique<engine::VirtualClock>(1.0 / 20);
  h.engine().SetClock(std::move(clock));
  // Forty frames of 1/20 s make two seconds, enough to push the 50 per second frames out of the
  // one-second window.
  h.Step(40);
  EXPECT_NEAR(engine::FrameRate::Average(), 20.0, 1e-6);
}

TEST(FrameRateTest, AFrameOfNoTimeGivesNoRate) {
  EngineHarness h;
  h.engine().SetClock(std::make_unique<engine::VirtualClock>(0.0));
  // Called for its effect, so that the three frames below are watched and the zero comes from
  // their lack of duration.
  engine::FrameRate::Average();
  h.Step(3);
  EXPECT_EQ(engine::FrameRate::Current(), 0.0);
  EXPECT_EQ(engine::FrameRate::Average(), 0.0);
}

}  // namespace
}  // namespace kivra::test
