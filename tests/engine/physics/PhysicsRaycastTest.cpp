// Ray casts against box and sphere colliders: distances, the nearest hit, turned and scaled
// shapes, rays that start inside, the maximum distance, layers and switched-off colliders.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;

// Loads a fresh scene for each test with two colliders in line along z: a box spanning z 4 to 6
// and a ball spanning z 9 to 11. The shared ray starts at the origin and passes through both
// centres.
class PhysicsRaycastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so the tests can use what Find
    // returns without checking it.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Box", "transform": {"position": [0, 0, 5]}, "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]},
      {"name": "Ball", "transform": {"position": [0, 0, 10]}, "components": [{"type": "SphereCollider", "radius": 1}]}
    ]})"));
  }
  EngineHarness h;
  const Ray forward{Vector3(0, 0, 0), Vector3(0, 0, 1)};
};

TEST_F(PhysicsRaycastTest, TheNearestColliderIsHitAtItsSurface) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward, hit, 100.0f));
  EXPECT_EQ(hit.gameObject()->name(), "Box");
  EXPECT_FLOAT_EQ(hit.distance, 4.0f);
  // The normal points out of the surface that was hit, back towards the ray's origin.
  EXPECT_FLOAT_EQ(hit.normal.z, -1.0f);
  auto all = Physics::RaycastAll(forward, 100.0f);
  ASSERT_EQ(all.size(), 2u);
  // Reading the ball at index 1 relies on the nearer box coming first in the list.
  EXPECT_EQ(all[1].gameObject()->name(), "Ball");
  EXPECT_FLOAT_EQ(all[1].distance, 9.0f);
}

TEST_F(PhysicsRaycastTest, TheMaximumDistanceLayersAndSwitchedOffCollidersLimitTheHits) {
  EXPECT_FALSE(Physics::Raycast(forward, 3.9f));
  const float nan = std::nanf("");
  EXPECT_FALSE(Physics::Raycast(Ray(Vector3(nan, 0, 0), Vector3(0, 0, 1)), 100.0f)) << "a ray that is not a number";
  // The box's face is exactly 4 away, so the maximum distance is inclusive; 3.9 above falls short.
  EXPECT_TRUE(Physics::Raycast(forward, 4.0f));
  h.Find("Box")->SetLayer(8);
  // The mask has every bit set except bit 8, which leaves out the box's new layer and keeps the
  // ball.
  EXPECT_EQ(Physics::RaycastAll(forward, 100.0f, ~(1 << 8)).size(), 1u);
  // The two colliders are switched off in different ways, one by its own flag and one through its
  // inactive object.
  h.Find("Box")->GetComponent<engine::BoxCollider>()->enabled = false;
  h.Find("Ball")->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(forward, 100.0f));
}

TEST_F(PhysicsRaycastTest, ShapesTurnAndScaleWithTheirObjectAndARayFromInsideMissesTheShape) {
  engine::Transform* box = h.Find("Box")->transform();
  box->SetEulerAngles(Vector3(0, 45, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward, hit, 100.0f));
  // Half the diagonal of the 2 by 2 cross-section is the square root of 2, so the hit is at about
  // 3.586 instead of 4.
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-4f);  // the edge of the turned box faces the ray

  engine::Transform* ball = h.Find("Ball")->transform();
  ball->SetLocalScale(Vector3(1, 3, 1));  // the largest scale sets the radius
  // The box would otherwise be hit first and hide the ball.
  h.Find("Box")->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(forward, hit, 100.0f));
  // The radius becomes 1 * 3 = 3 in all directions, even along z where the scale is 1, so the
  // surface is at 10 - 3 = 7.
  EXPECT_FLOAT_EQ(hit.distance, 7.0f);

  EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, 10), Vector3(0, 0, 1)), 100.0f)) << "starts inside the ball";
}

}  // namespace
}  // namespace kivra::test
