// The steel-rider scene "steelrider": its start in VR and on the flat screen (paused behind the
// start screen, end-of-frame and game-time waits at time scale 0), the end screen after
// `showEndUITime`, the done-that count and the events, the VR start that falls back to the flat
// screen when VR cannot be switched on, and the ride-scene effects along its circuit: section
// and tunnel triggers, the drift and the late-update pose copy.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/time/Time.h"
#include "framework/core/ZtApi.h"
#include "framework/donethat/DoneThatAPI.h"
#include "framework/vr/VRSystem.h"
#include "screens/rides/SectionTrigger.h"
#include "screens/rides/SteelRiderManager.h"
#include "screens/support/RideWorld.h"
#include "support/NearMath.h"
#include "track/TrackCart.h"

namespace kivra::test {
namespace {

using engine::Time;

constexpr const char* kScene = "steelrider";

class SteelRiderSceneTest : public RideWorld {
 protected:
  std::string Sky() {
    engine::Material* sky = engine::RenderSettings::skybox();
    return sky ? sky->resourceName() : "";
  }
  int Count() { return Zentor::DoneThatAPI::GetDoneCount(SteelRiderManager::kDoneThatTag); }
};

TEST_F(SteelRiderSceneTest, InVRTheRideStartsAtOnceAndTheEndScreenShowsAfterThirtySecondsOfGameTime) {
  Launch();
  TurnVROn();
  OpenScene(kScene);
  EXPECT_FALSE(Active("StartUI"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Sent("exclusive_open"), 0u) << "sent at the end of the start routine";
  const double shown = SecondsUntil([this] { return Active("EndUI"); }, 40);
  EXPECT_NEAR(shown, 30.0, 0.03);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Sent("exclusive_open"), 1u);
}

TEST_F(SteelRiderSceneTest, OnTheFlatScreenNothingMovesUntilTheStartAndTheEndScreenNeverShows) {
  OpenScene(kScene);
  EXPECT_TRUE(Active("StartUI"));
  EXPECT_TRUE(Active("StartUI/VR")) << "VR is supported here";
  EXPECT_FALSE(Active("EndUI"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  const engine::Vector3 at = Cart()->transform()->position();
  StepSeconds(5);
  EXPECT_EQ(Cart()->transform()->position(), at);
  EXPECT_EQ(Count(), 0);

  Steel()->ClickStart(false);
  EXPECT_FALSE(Active("StartUI"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Sent("exclusive_playtouch"), 1u);
  EXPECT_EQ(Sent("anyride_playtouch"), 1u);
  EXPECT_EQ(Sent("anyride_play"), 1u);
  StepSeconds(2);
  EXPECT_NE(Cart()->transform()->position(), at);
  // The routine's 30 s only ran once the ride did: it ends, and the end screen stays hidden.
  EXPECT_NEAR(SecondsUntil([this] { return Sent("exclusive_open") > 0; }, 40), 28.0, 0.03);
  EXPECT_FALSE(Active("EndUI"));
}

TEST_F(SteelRiderSceneTest, AVRStartSwitchesVROnAndRunsOnceItIsOn) {
  OpenScene(kScene);
  Steel()->ClickStart(true);
  EXPECT_FALSE(Active("StartUI"));
  EXPECT_EQ(Sent("exclusive_playvr"), 1u);
  EXPECT_EQ(Sent("anyride_playvr"), 1u);
  EXPECT_EQ(Sent("anyride_play"), 1u);
  ASSERT_TRUE(StepUntil([] { return Zentor::ZtApi::VR()->IsVREnabled(); }, 15));
  h.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Sent("exclusive_playtouch"), 0u);
  // VR is on when the routine's wait ends: the end screen shows.
  EXPECT_GT(SecondsUntil([this] { return Active("EndUI"); }, 40), 0.0);
}

TEST_F(SteelRiderSceneTest, WhenVRCannotBeSwitchedOnTheRideStartsOnTheFlatScreenInsteadOfStayingFrozen) {
  profile["vr"] = "None";
  OpenScene(kScene);
  ASSERT_FALSE(Zentor::ZtApi::VR()->IsVRSupported());
  EXPECT_FALSE(Active("StartUI/VR")) << "the VR button hides without VR";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  Steel()->ClickStart(true);
  ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 1.0f; }, 5));
  EXPECT_EQ(Sent("exclusive_playtouch"), 1u);
  EXPECT_EQ(Sent("anyride_playtouch"), 1u);
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "VR could not be switched on (No VR system available)"));
  const engine::Vector3 at = Cart()->transform()->position();
  StepSeconds(1);
  EXPECT_NE(Cart()->transform()->position(), at);
}

TEST_F(SteelRiderSceneTest, TheEndScreenButtonsLeaveForTheMenuOnce) {
  OpenScene(kScene);
  Steel()->ClickMoreRides();
  Steel()->ExitRide();
  h.Step();
  EXPECT_EQ(ActiveScene(), "menu");
  EXPECT_EQ(h.log().Count("[ride] leaving for"), 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the paused scene's end set the time scale back";
}

TEST_F(SteelRiderSceneTest, SectionsAndTunnelsSwitchAsTheCartPassesTheirTriggers) {
  OpenScene(kScene);
  EXPECT_TRUE(Active("Sections/Forest"));
  EXPECT_FALSE(Active("Sections/Desert"));
  EXPECT_FALSE(Active("Sections/Cave"));
  EXPECT_TRUE(Active("@tracks@"));
  EXPECT_EQ(Sky(), "Materials/Sky/Forest");
  EXPECT_FALSE(Active("Effects/TunnelLights"));
  Steel()->ClickStart(false);

  ASSERT_TRUE(StepUntil([this] { return Active("Sections/Desert"); }, 40));
  EXPECT_FALSE(Active("Sections/Forest"));
  EXPECT_EQ(Sky(), "Materials/Sky/Desert");
  ASSERT_TRUE(StepUntil([this] { return Active("Effects/TunnelLights"); }, 10));
  EXPECT_FALSE(Active("Effects/Sun"));
  ASSERT_TRUE(StepUntil([this] { return Active("Effects/Sun"); }, 10));
  EXPECT_FALSE(Active("Effects/TunnelLights"));
  ASSERT_TRUE(StepUntil([this] { return Active("Sections/Cave"); }, 10));
  EXPECT_FALSE(Active("Sections/Desert"));
  EXPECT_FALSE(Active("@tracks@"));
  EXPECT_EQ(Sky(), "Materials/Sky/Cave");
  // Round to the station again: the forest and the track come back.
  ASSERT_TRUE(StepUntil([this] { return Active("Sections/Forest"); }, 30));
  EXPECT_TRUE(Active("@tracks@"));
  EXPECT_FALSE(Active("Sections/Cave"));
  EXPECT_EQ(Sky(), "Materials/Sky/Forest");

  // A trigger whose section is on already changes nothing, not even the sky.
  engine::RenderSettings::SetSkybox(nullptr);
  auto* gate = Find("Triggers/ForestGate")->GetComponent<SectionTrigger>();
  gate->OnTriggerEnter(Cart()->GetComponent<engine::Collider>());
  EXPECT_EQ(Sky(), "");
}

TEST_F(SteelRiderSceneTest, CloudsDriftByTheSmoothedFrameTimeAndTheLabelFollowsTheCartAfterEveryUpdate) {
  Launch();
  TurnVROn();
  OpenScene(kScene);
  engine::Transform* clouds = Find("Clouds")->transform();
  const engine::Vector3 before = clouds->position();
  h.Step();
  // lerp(p, p + forward * 2, 1 * dt) with even frames: 2 dt along the forward (+x).
  EXPECT_TRUE(Near(clouds->position(), before + engine::Vector3(2.0f * Time::smoothDeltaTime(), 0, 0), 1e-4f));
  EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 1.0f / 60.0f);

  engine::Transform* badge = Find("Cart/Badge")->transform();
  engine::Transform* label = Find("CartLabel/Panel")->transform();
  for (int i = 0; i < 3; ++i) {
    StepSeconds(3);
    EXPECT_TRUE(Near(label->position(), badge->position(), 1e-4f));
    EXPECT_TRUE(SameRotation(label->rotation(), badge->rotation()));
  }
  EXPECT_GT(Cart()->GetSpeed(), 0.0f);
}

}  // namespace
}  // namespace kivra::test
