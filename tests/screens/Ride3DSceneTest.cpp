// The 3D ride scene "3d-fantasy": the scene start, the start sequence on its three clocks (real
// time waits, game time waits, the time scale) on the flat screen and in VR, the lever, a lap
// of the closed circuit to the end-of-ride menu, the re-arm after each close (one routine at
// most), `skipComplete`, the ad cube setting, "Back" and the exits, and missing scene pieces.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/input/InputFeed.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Animation.h"
#include "engine/xr/Sensors.h"
#include "framework/core/ZtApi.h"
#include "framework/donethat/DoneThatAPI.h"
#include "framework/vr/NoGyroHeadTracking.h"
#include "framework/vr/UniversalVRViewer.h"
#include "framework/vr/VRSystem.h"
#include "screens/rides/CartManager.h"
#include "screens/rides/Ride3DManager.h"
#include "screens/support/RideWorld.h"
#include "track/TrackCart.h"

namespace kivra::test {
namespace {

using engine::RigidbodyConstraints;
using engine::Time;

constexpr const char* kScene = "3d-fantasy";

class Ride3DSceneTest : public RideWorld {
 protected:
  RigidbodyConstraints Constraints() { return Cart()->GetComponent<engine::Rigidbody>()->constraints; }
  bool MenuShown() { return Active("EndMenu"); }
  // Starts on the flat screen, waits for the lever and pulls it; the cart is released 1 s later.
  void RideOff() {
    Ride()->StartRide(false);
    ASSERT_TRUE(StepUntil([this] { return Active("Cart/LeverUI"); }, 6));
    Lever()->OnPullLever();
    ASSERT_TRUE(StepUntil([this] { return Lever()->rideHasStarted; }, 2));
  }
  std::string Piece() {
    auto* piece = Cart()->GetCurrentTrack();
    return piece ? piece->gameObject()->name() : "";
  }
};

TEST_F(Ride3DSceneTest, TheSceneStartsOnTheModeChoiceWithTheCartHeldAndTheFirstArrivalSkipped) {
  OpenScene(kScene);
  EXPECT_TRUE(Active("@@select-mode@@"));
  EXPECT_FALSE(Active("@@back@@"));
  EXPECT_FALSE(MenuShown());
  EXPECT_FALSE(Active("Cart/LeverUI"));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_TRUE(Cart()->IsHeld());
  EXPECT_EQ(Zentor::DoneThatAPI::GetDoneCount("3dfantasy"), 1);
  EXPECT_EQ(Sent("exclusive_open"), 1u);
  // The cart stands on the completion piece: that arrival is the one `skipComplete` skips.
  EXPECT_EQ(Piece(), "Station");
  EXPECT_TRUE(Ride()->_menuActivated);
  EXPECT_EQ(Ride()->skipComplete, 0);
  EXPECT_EQ(Ride()->_cart.get(), Cart());
  ASSERT_NE(Ride()->_accel.get(), nullptr);
  EXPECT_TRUE(Ride()->_accel->lockHorizontalAxis);
  h.Step(30);
  EXPECT_FALSE(MenuShown());
}

TEST_F(Ride3DSceneTest, TheTouchStartRunsOnRealTimeAndTheLeverAndReleaseOnGameTime) {
  OpenScene(kScene);
  Time::SetTimeScale(0.0f);  // a paused scene does not hold the start sequence up
  Ride()->StartRide(false);
  EXPECT_FALSE(Active("@@select-mode@@"));
  EXPECT_EQ(Sent("exclusive_playtouch"), 1u);
  EXPECT_EQ(Sent("anyride_playtouch"), 1u);
  EXPECT_EQ(Sent("anyride_play"), 1u);
  const double started = SecondsUntil([this] { return !Ride()->IsStarting(); }, 2);
  EXPECT_NEAR(started, 0.2, 0.02);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Cart()->IsFullyFrozen());
  EXPECT_TRUE(Ride()->IsRearmPending()) << "the end menu's close started the re-arm routine";

  // The lever after 5 s of game time: 10 s of real time at half speed.
  Time::SetTimeScale(0.5f);
  const double lever = SecondsUntil([this] { return Active("Cart/LeverUI"); }, 12);
  EXPECT_NEAR(lever, 10.0, 0.05);
  Time::SetTimeScale(1.0f);
  Lever()->OnPullLever();
  EXPECT_FALSE(Active("Cart/LeverUI"));
  auto* animation = Find("Cart/Lever")->GetComponent<engine::Animation>();
  EXPECT_TRUE(animation->enabled());
  h.Step();
  EXPECT_TRUE(animation->IsPlaying("LeverPull")) << "enabled, it starts and plays its clip";
  EXPECT_TRUE(Cart()->IsHeld());
  const double released = SecondsUntil([this] { return Lever()->rideHasStarted; }, 2);
  EXPECT_NEAR(released, 1.0, 0.02);
  EXPECT_EQ(Constraints(), RigidbodyConstraints::None);
  h.Step(30);
  EXPECT_GT(Cart()->GetSpeed(), 0.0f);
}

TEST_F(Ride3DSceneTest, InVRTheStartWaitsFourSecondsMoreWhenVRHadToBeSwitchedOn) {
  OpenScene(kScene);
  engine::Transform* viewer = Zentor::UniversalVRViewer::instance()->transform();
  viewer->SetLocalPosition(engine::Vector3(0.3f, 0.1f, 0));
  ASSERT_FALSE(Zentor::ZtApi::VR()->IsVREnabled());
  Ride()->StartRide(true);
  EXPECT_EQ(Sent("exclusive_playvr"), 1u);
  EXPECT_EQ(Sent("anyride_playvr"), 1u);
  const double started = SecondsUntil([this] { return !Ride()->IsStarting(); }, 6);
  EXPECT_NEAR(started, 4.2, 0.03);
  EXPECT_TRUE(Zentor::ZtApi::VR()->IsVREnabled());
  EXPECT_FALSE(Ride()->_accel->lockHorizontalAxis) << "unlocked once VR came on";
  EXPECT_EQ(viewer->localPosition(), engine::Vector3::zero);
  EXPECT_FALSE(Active("@@back@@"));
  EXPECT_TRUE(Cart()->IsFullyFrozen());
}

TEST_F(Ride3DSceneTest, InVRAlreadyOnTheStartDoesNotWaitAndEnteringFromAVRMenuSkipsTheChoice) {
  Launch();
  TurnVROn();
  Ride3DManager::SetAutoStartInVR(true);
  OpenScene(kScene);
  // The first frame's Update began the VR start: the choice was up for that frame only.
  EXPECT_FALSE(Ride3DManager::autoStartInVR());
  EXPECT_TRUE(Ride()->IsStarting());
  EXPECT_FALSE(Active("@@select-mode@@"));
  const double started = SecondsUntil([this] { return !Ride()->IsStarting(); }, 6);
  EXPECT_NEAR(started, 0.2, 0.03);
  EXPECT_FALSE(Ride()->_accel->lockHorizontalAxis);
}

TEST_F(Ride3DSceneTest, ALapEndsOnTheCompletionPieceWithTheMenuOnceAndContinueRearmsAfterTwentySeconds) {
  OpenScene(kScene);
  RideOff();
  const double lap = SecondsUntil([this] { return MenuShown(); }, 60);
  ASSERT_GT(lap, 20.0) << "a lap of the shipped circuit is longer than the re-arm";
  EXPECT_EQ(Piece(), "Station");
  EXPECT_EQ(Constraints(), RigidbodyConstraints::FreezePosition);
  EXPECT_FLOAT_EQ(Cart()->GetSpeed(), 0.0f);
  EXPECT_EQ(h.log().Count("[ride] the end-of-ride menu shows"), 1);
  h.Step(120);
  EXPECT_EQ(h.log().Count("[ride] the end-of-ride menu shows"), 1) << "standing on the piece shows it once";

  Ride()->ContinueRide();
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(Constraints(), RigidbodyConstraints::None);
  const double rearmed = SecondsUntil([this] { return !Ride()->_menuActivated; }, 25);
  EXPECT_NEAR(rearmed, 20.0, 0.03);
  const double secondLap = SecondsUntil([this] { return MenuShown(); }, 60);
  EXPECT_GT(secondLap, 0.0);
  EXPECT_EQ(h.log().Count("[ride] the end-of-ride menu shows"), 2);
  // "Ride again" closes the menu the same way and loads the ride ads at the end of the frame.
  Ride()->StartRidingCart();
  EXPECT_FALSE(MenuShown());
  EXPECT_TRUE(Ride()->IsRearmPending());
}

TEST_F(Ride3DSceneTest, ShortLapsShowTheMenuAtMostOnceBecauseOnlyOneRearmRoutineIsKept) {
  // The menu armed from the start and a piece the cart reaches quickly: the first arrival
  // comes before the start sequence's re-arm routine would arm the menu.
  OpenScene(kScene, [](engine::Json& doc) {
    ComponentAt(doc, "Ride", "Ride3DManager")["skipComplete"] = 0;
    ComponentAt(doc, "Ride", "Ride3DManager")["rideCompleteTrack"] = "Track/Lift";
  });
  RideOff();
  const double releasedAt = Now();
  ASSERT_TRUE(StepUntil([this] { return MenuShown(); }, 15));
  EXPECT_FALSE(Ride()->IsRearmPending()) << "showing the menu stopped the pending re-arm";
  h.Step(60);
  Ride()->ContinueRide();
  const double continuedAt = Now();
  // The stopped routine would have armed the menu 20 s after the release.
  StepSeconds(releasedAt + 20.5 - Now());
  EXPECT_TRUE(Ride()->_menuActivated);
  StepSeconds(continuedAt + 20.1 - Now());
  EXPECT_FALSE(Ride()->_menuActivated);
  // Closing twice keeps one routine.
  Ride()->CloseEndOfRideMenu();
  Ride()->CloseEndOfRideMenu();
  EXPECT_TRUE(Ride()->IsRearmPending());
}

TEST_F(Ride3DSceneTest, WithTheAdCubeSettingOnTheCubeShowsAtTheStartAndNothingRearms) {
  remoteValues = {{"3dadcube_mode", "on"}};
  auto withCubes = [](engine::Json& doc) {
    doc["objects"].push_back({{"name", "AdCube"}, {"active", false}, {"components", engine::Json::array()}});
    doc["objects"].push_back({{"name", "ChoiceCube"}, {"active", false}, {"components", engine::Json::array()}});
    ComponentAt(doc, "Ride", "Ride3DManager")["adCube"] = "AdCube";
    ComponentAt(doc, "Ride", "Ride3DManager")["adCubeDuringUI"] = "ChoiceCube";
  };
  OpenScene(kScene, withCubes);
  EXPECT_TRUE(Active("ChoiceCube"));
  Ride()->StartRide(false);
  EXPECT_FALSE(Active("ChoiceCube"));
  ASSERT_TRUE(StepUntil([this] { return !Ride()->IsStarting(); }, 1));
  EXPECT_TRUE(Active("AdCube"));
  EXPECT_FALSE(Ride()->IsRearmPending());
}

TEST_F(Ride3DSceneTest, WithTheAdCubeSettingOffTheCubeIsDropped) {
  OpenScene(kScene, [](engine::Json& doc) {
    doc["objects"].push_back({{"name", "AdCube"}, {"active", false}, {"components", engine::Json::array()}});
    ComponentAt(doc, "Ride", "Ride3DManager")["adCube"] = "AdCube";
  });
  EXPECT_EQ(Ride()->adCube.get(), nullptr);
  Ride()->StartRide(false);
  ASSERT_TRUE(StepUntil([this] { return !Ride()->IsStarting(); }, 1));
  EXPECT_FALSE(Active("AdCube"));
  EXPECT_TRUE(Ride()->IsRearmPending());
}

TEST_F(Ride3DSceneTest, BackHeldLeavesForTheMenuAndAsksForTheSceneOnce) {
  OpenScene(kScene);
  engine::InputFeed::KeyDown(engine::KeyCode::Escape);
  h.Step(2);
  EXPECT_EQ(ActiveScene(), "menu");
  EXPECT_EQ(h.log().Count("[ride] leaving for 'menu'"), 1);
  engine::InputFeed::KeyUp(engine::KeyCode::Escape);
}

TEST_F(Ride3DSceneTest, BackHeldOverFramesAsksOnceEvenWhenTheSceneDoesNotChange) {
  OpenScene(kScene);
  // A build list without the menu: the load cannot happen and the scene stays.
  auto& scenes = h.engine().scenes();
  std::string list = R"({"scenes": ["startup", ")" + std::string(kScene) + R"("]})";
  std::ofstream(overlay.path() / "build.json", std::ios::trunc) << list;
  scenes.LoadBuildList();
  engine::InputFeed::KeyDown(engine::KeyCode::Escape);
  h.Step(10);
  EXPECT_EQ(ActiveScene(), kScene);
  EXPECT_EQ(h.log().Count("[ride] leaving for"), 1);
  engine::InputFeed::KeyUp(engine::KeyCode::Escape);
}

TEST_F(Ride3DSceneTest, InVRBackGoesToTheVRExitAndExitRideToTheVRMenu) {
  Launch();
  TurnVROn();
  OpenScene(kScene);
  engine::InputFeed::KeyDown(engine::KeyCode::Escape);
  h.Step(2);
  engine::InputFeed::KeyUp(engine::KeyCode::Escape);
  EXPECT_EQ(ActiveScene(), "exit-vr");
  TurnVROn();  // the exit scene takes VR off
  OpenScene(kScene);
  Ride()->ExitRide();
  h.Step();
  EXPECT_EQ(ActiveScene(), "channels-vr");
}

TEST_F(Ride3DSceneTest, LeavingWhileTimeIsPausedSetsTheTimeScaleBackToOne) {
  OpenScene(kScene);
  Time::SetTimeScale(0.0f);
  Ride()->ExitRide();
  h.Step();
  EXPECT_EQ(ActiveScene(), "menu");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Ride3DSceneTest, MissingScenePiecesSkipTheirStepsWithWarnings) {
  Launch();
  engine::Sensors::SetGyroscopeSupported(false);  // the tile ads would hide
  ASSERT_TRUE(
      h.LoadSceneJson(R"({"objects": [{"name": "Ride", "components": [{"type": "Ride3DManager"}]}]})", "bare-ride"));
  h.Step();
  Time::SetTimeScale(0.0f);
  Ride()->StartRide(true);
  ASSERT_TRUE(StepUntil([this] { return !Ride()->IsStarting(); }, 6));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the sequence ran to its end";
  for (const char* warning :
       {"no '@@select-mode@@' object in the scene", "no track cart in the scene", "no end-of-ride menu in the scene",
        "no VR viewer in the scene", "no head tracking without gyroscope in the scene",
        "no cart manager in the scene: there is no lever to pull",
        "no cart manager in the scene: the end menu re-arms without waiting"})
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, warning)) << warning;
  EXPECT_FALSE(h.log().Contains(engine::LogLevel::Error, "Ride3DManager"));
}

}  // namespace
}  // namespace kivra::test
