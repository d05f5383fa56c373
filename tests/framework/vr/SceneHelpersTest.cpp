// The VR scene helpers: recentring on the viewer's heading, the menu kept in front of the
// camera, following another object's position.

#include <gtest/gtest.h>

#include <cmath>

#include "VRTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/vr/AlignVRMenu.h"
#include "framework/vr/CenterViewDirectionVR.h"
#include "framework/vr/TrackPosition.h"
#include "framework/vr/VRSystem.h"
#include "support/NearMath.h"

namespace kivra::test {
namespace {

using engine::Vector3;

// Positions to within 1e-4.
::testing::AssertionResult Close(const Vector3& actual, const Vector3& expected) {
  return Near(actual, expected, 1e-4f);
}

// The direction an object faces after turning `yaw` degrees about the up axis.
Vector3 Facing(float yaw) {
  // Yaw runs from forward toward right: 0 gives (0, 0, 1) and 90 gives (1, 0, 0). Sine therefore
  // belongs to x and cosine to z.
  const float r = yaw * engine::Mathf::Deg2Rad;
  return Vector3(std::sin(r), 0.0f, std::cos(r));
}

class SceneHelpersTest : public VRTest {
 protected:
  // A viewer turned 30 degrees, and a "World" object with the helper's fields.
  void LoadCentering(const engine::Json& fields, const engine::Json& extraViewerComponents = engine::Json::array()) {
    // A camera together with UniversalVRViewer makes the object the viewer. Extra components go on
    // the same object, which is how a test adds head tracking to it.
    engine::Json viewer = engine::Json::array({{{"type", "Camera"}}, {{"type", "UniversalVRViewer"}}});
    for (const auto& c : extraViewerComponents) viewer.push_back(c);
    engine::Json helper = {{"type", "CenterViewDirectionVR"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) helper[it.key()] = it.value();
    // The viewer's quaternion is (0, sin 15, 0, cos 15), half of 30 degrees about the up axis.
    // "World" and "Target" stand at 0 and (1, 0, 0), so the target lies at a yaw of 90 seen from
    // "World".
    engine::Json scene = {
        {"objects",
         {{{"name", "Head"}, {"transform", {{"rotation", {0.0, 0.25881904, 0.0, 0.96592583}}}}, {"components", viewer}},
          {{"name", "World"}, {"components", {helper}}},
          {{"name", "Target"}, {"transform", {{"position", {1, 0, 0}}}}}}}};
    ASSERT_TRUE(h.LoadSceneJson(scene.dump()));
    // This step runs the helper's start, where the first recentring takes place when the fields
    // allow it.
    h.Step();
  }
  Vector3 WorldFacing() { return h.Find("World")->transform()->forward(); }
  Zentor::CenterViewDirectionVR* Helper() { return h.Find("World")->GetComponent<Zentor::CenterViewDirectionVR>(); }
};

TEST_F(SceneHelpersTest, RecentringTurnsByTheStartHeadingLessTheViewersYaw) {
  LaunchVR();
  LoadCentering({{"onlyVR", false}});
  EXPECT_TRUE(Close(WorldFacing(), Facing(-30))) << "0 - 30 degrees";
  // Each recentring builds on the heading left by the one before: -30 counts as 330, and 330 - 30
  // = 300 is the same as -90. Reordering these calls would change the later expected angles.
  Helper()->RecenterCurrent();
  EXPECT_TRUE(Close(WorldFacing(), Facing(-90))) << "330 - 30 more";
  Helper()->RecenterOnTarget(h.Find("Target")->transform());
  EXPECT_TRUE(Close(WorldFacing(), Facing(150))) << "faces the target at 90, then turns by 90 - 30";
}

TEST_F(SceneHelpersTest, OnlyVRLeavesTheObjectAloneInFlatMode) {
  LaunchVR();
  LoadCentering({{"onlyVR", true}});
  EXPECT_TRUE(Close(WorldFacing(), Facing(0)));
}

TEST_F(SceneHelpersTest, ACompassTrackedViewerIsNeverRecentredFromTheStartHeading) {
  LaunchVR();
  LoadCentering({{"onlyVR", false}}, engine::Json::array({{{"type", "NoGyroHeadTracking"}}}));
  // The recentring at start is skipped for this viewer, and so is the explicit call below that
  // goes back to the start heading.
  EXPECT_TRUE(Close(WorldFacing(), Facing(0)));
  Helper()->RecenterOrigional();
  EXPECT_TRUE(Close(WorldFacing(), Facing(0)));
  // "World" still faces 0 here, so recentring on its current heading gives 0 - 30 = -30.
  Helper()->RecenterCurrent();
  EXPECT_TRUE(Close(WorldFacing(), Facing(-30))) << "the current heading still recentres";
}

TEST_F(SceneHelpersTest, WithoutAViewerNothingTurns) {
  LaunchVR();
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "World", "components": [
      {"type": "CenterViewDirectionVR", "onlyVR": false}]}]})"));
  h.Step();
  // The call after the step checks that an explicit request without a viewer also returns and
  // leaves the heading alone.
  Helper()->RecenterCurrent();
  EXPECT_TRUE(Close(WorldFacing(), Facing(0)));
}

TEST_F(SceneHelpersTest, TheMenuSitsAlongTheCamerasUpFromTheOriginTurnedLikeIt) {
  LaunchVR();
  // The camera at (5, 1, 2), pitched 90 degrees down.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Head", "transform": {"position": [5, 1, 2], "rotation": [0.70710678, 0, 0, 0.70710678]},
       "components": [{"type": "Camera"}, {"type": "UniversalVRViewer"}]},
      {"name": "Menu", "components": [{"type": "AlignVRMenu"}]}]})"));
  h.Step();
  engine::Transform* menu = h.Find("Menu")->transform();
  // The camera's own position of (5, 1, 2) must not appear in the result. The menu is placed 0.4
  // along the camera's up direction from the world origin, and up points along z after the pitch.
  EXPECT_TRUE(Close(menu->position(), {0, 0, 0.4f})) << "the camera's up is the world's forward";
  EXPECT_EQ(menu->rotation(), h.Find("Head")->transform()->rotation());
}

TEST_F(SceneHelpersTest, TrackPositionFollowsAfterTheUpdatesUnderTheTargetsParent) {
  LaunchVR();
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Cart", "transform": {"position": [10, 0, 0]},
       "children": [{"name": "Seat", "transform": {"position": [1, 2, 3]}}]},
      {"name": "Follower", "components": [{"type": "TrackPosition", "target": "Cart/Seat", "offset": [0, 1, 0]}]},
      {"name": "Loose", "components": [{"type": "TrackPosition", "keepSameParent": false}]}]})"));
  h.Step();
  // The lookup by path succeeds only if the follower has become a child of "Cart", since it was
  // loaded at the root.
  engine::GameObject* follower = h.Find("Cart/Follower");
  ASSERT_NE(follower, nullptr) << "moved under the target's parent";
  // The seat's world position is (10, 0, 0) + (1, 2, 3) = (11, 2, 3), and the offset adds 1 to y.
  EXPECT_TRUE(Close(follower->transform()->position(), {11, 3, 3}));

  h.Find("Cart")->transform()->SetPosition({20, 0, 0});
  h.Step();
  EXPECT_TRUE(Close(follower->transform()->position(), {21, 3, 3}));

  // "Loose" was loaded without a target and has been through two steps by now, so a missing target
  // must be harmless.
  auto* loose = h.Find("Loose")->GetComponent<Zentor::TrackPosition>();
  loose->SetTarget(h.Find("Cart/Seat")->transform());
  // No step runs after SetTarget, so the move has to happen inside the call. Without an offset the
  // result is the seat's position, and keepSameParent set to false leaves the object at the root.
  EXPECT_TRUE(Close(loose->transform()->position(), {21, 2, 3})) << "at once";
  EXPECT_EQ(loose->gameObject()->parent(), nullptr);
}

}  // namespace
}  // namespace kivra::test
