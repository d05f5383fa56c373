// Look controls: drag to look (the press frame does not turn, yaw about world down, pitch about
// the negated right vector, no roll), the emulator's keyboard look only while not dragging.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

// The parameter is a component's type name. The TEST_F case has no parameter, so it passes a name
// to Load itself; GetParam cannot be called there.
class LookControlsTest : public ::testing::TestWithParam<const char*> {
 protected:
  LookControlsTest() : h(Options()) {}
  static EngineHarness::Options Options() {
    EngineHarness::Options o;
    o.frameDuration = 0.02;
    return o;
  }
  void Load(const std::string& type) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Cam", "components": [{"type": ")" + type + R"("}]}]})"));
    t = h.Find("Cam")->transform();
  }
  EngineHarness h;
  engine::Transform* t = nullptr;
};

TEST_P(LookControlsTest, DragsTurnByTheWorkedNumbersAndThePressFrameDoesNot) {
  Load(GetParam());
  const int finger = engine::InputFeed::TouchDown(500, 500);
  h.Step(1);
  EXPECT_NEAR(t->eulerAngles().y, 0.0f, 1e-4f) << "the press frame";
  engine::InputFeed::TouchMove(finger, 600, 500);
  h.Step(1);
  // The turn is 0.1 degree per pixel: 100 * 0.1 = 10 degrees about world down is a yaw of -10,
  // which reads as 350.
  EXPECT_NEAR(t->eulerAngles().y, 350.0f, 1e-3f) << "100 px right: 10 degrees about world down";
  // x stays at 600, so this frame's movement is vertical alone; y grows upward on the screen.
  engine::InputFeed::TouchMove(finger, 600, 550);
  h.Step(1);
  EXPECT_NEAR(t->eulerAngles().x, 5.0f, 1e-3f) << "50 px up: 5 degrees about the negated right vector";
  EXPECT_NEAR(t->eulerAngles().z, 0.0f, 1e-3f);
  engine::InputFeed::TouchUp(finger);
  h.Step(1);
  const engine::Vector3 after = t->eulerAngles();
  h.Step(3);
  EXPECT_NEAR(t->eulerAngles().y, after.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LookControlsTest,
                         ::testing::Values("TouchMouseCamera", "CamRotationNonVR", "VREmulatorInput"));

TEST_F(LookControlsTest, TheEmulatorTurnsWithTheArrowsOnlyWhileNotDragging) {
  Load("VREmulatorInput");
  engine::InputFeed::KeyDown("right");
  h.Step(10);
  const float yaw = t->eulerAngles().y;
  EXPECT_GT(yaw, 0.5f);
  // A small left turn would read just under 360, so the upper bound tells right from left.
  EXPECT_LT(yaw, 180.0f) << "right turns right";
  const int finger = engine::InputFeed::TouchDown(500, 500);
  // The finger rests, so the drag adds no turn either, and the arrow key is still down. After the
  // release it turns the camera again with no new press.
  h.Step(5);
  EXPECT_NEAR(t->eulerAngles().y, yaw, 1e-3f) << "the button is held";
  engine::InputFeed::TouchUp(finger);
  h.Step(5);
  EXPECT_GT(t->eulerAngles().y, yaw + 0.5f);
  EXPECT_NEAR(t->localEulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace kivra::test
