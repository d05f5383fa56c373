// The scene "exit-vr": stereo off, and after 1.7 s of real time the menu, directly or through
// the ad service as the setting "interstitialOnExitVR" (compared exactly) says.

#include <gtest/gtest.h>

#include "VRTestSupport.h"
#include "engine/time/Time.h"
#include "framework/vr/VRSystem.h"

namespace kivra::test {
namespace {

class ExitVRTest : public VRTest {
 protected:
  void Launch(const std::string& interstitial = "") {
    overlay.Write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
    engine::Json profile = engine::Json::object();
    if (!interstitial.empty())
      profile["defaultVariables"] = engine::Json::array({{{"name", "interstitialOnExitVR"}, {"value", interstitial}}});
    LaunchVR(profile);
  }
};

TEST_F(ExitVRTest, ReturnsToTheMenuAfterOnePointSevenSecondsOfRealTime) {
  Launch();
  engine::Time::SetTimeScale(0.0f);
  ASSERT_TRUE(h.LoadScene("exit-vr"));
  h.StepSeconds(1.65);
  EXPECT_EQ(ActiveScene(), "exit-vr");
  h.StepSeconds(0.1);
  EXPECT_EQ(ActiveScene(), "menu");
  EXPECT_FALSE(h.log().Contains("no ad service for scene changes yet"));
}

TEST_F(ExitVRTest, SwitchesStereoOffOnTheWay) {
  Launch();
  Switch(true);
  ASSERT_TRUE(h.StepUntil([&] { return !results.empty(); }, 300));
  ASSERT_TRUE(vr()->IsVREnabled());
  ASSERT_TRUE(h.LoadScene("exit-vr"));
  h.Step(10);
  EXPECT_FALSE(vr()->IsVREnabled());
}

}  // namespace
}  // namespace kivra::test
