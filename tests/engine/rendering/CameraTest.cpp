// Cameras: the main camera, the viewport and aspect, and the projections between world points,
// screen pixels and rays, against worked numbers on a 1920 x 1080 screen.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "support/EngineHarness.h"
#include "support/NearMath.h"

namespace kivra::test {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

// Positions to within 1e-3.
::testing::AssertionResult Close(const Vector3& actual, const Vector3& expected) {
  return Near(actual, expected, 1e-3f);
}

// tan(30 degrees): half the view's height at distance 1 for the default 60 degree field of view.
constexpr float kTan30 = 0.57735027f;
// The default screen's aspect, about 1.778. Half the view's width at distance 1 is kTan30 * kWide,
// about 1.026.
constexpr float kWide = 16.0f / 9.0f;

class CameraTest : public ::testing::Test {
 protected:
  // Creates an object with a camera, by default tagged so that it can become the main camera. Pass
  // false for mainTag to get one that Camera::main() must pass over.
  Camera* MakeCamera(const std::string& name = "Camera", bool mainTag = true) {
    GameObject* go = GameObject::Create(name);
    if (mainTag) go->SetTag(Camera::kMainCameraTag);
    return go->AddComponent<Camera>();
  }
  EngineHarness h;
};

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera("Untagged", false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Disabling the component and deactivating its object are separate switches, and either one is
  // enough to keep a tagged camera from being the main one.
  Camera* off = MakeCamera("Off");
  off->SetEnabled(false);
  Camera* hidden = MakeCamera("Hidden");
  hidden->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("First");
  MakeCamera("Second");
  EXPECT_EQ(Camera::main(), first);
  // The three are Untagged, First and Second: the tag matters to main() but not to this list.
  EXPECT_EQ(Camera::allCameras().size(), 3u) << "the untagged one counts, the disabled and inactive ones do not";
  (void)untagged;
}

TEST_F(CameraTest, AspectFollowsThePixelRectUntilSet) {
  Camera* cam = MakeCamera();
  EXPECT_FLOAT_EQ(cam->aspect(), kWide);
  // The rect is in fractions of the target: x 0.5 * 1920 = 960 and width 0.5 * 1920 = 960, at full
  // height.
  cam->rect = engine::Rect(0.5f, 0.0f, 0.5f, 1.0f);
  EXPECT_EQ(cam->pixelRect(), engine::Rect(960, 0, 960, 1080));
  EXPECT_FLOAT_EQ(cam->aspect(), 960.0f / 1080.0f);

  cam->SetAspect(1.0f);
  // Turning the screen upright changes the pixel rect, yet the aspect set by hand must hold until
  // ResetAspect.
  engine::Screen::SetResolution(1080, 1920);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  cam->SetAspect(0.0f);
  cam->SetAspect(NAN);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f) << "a zero or NaN aspect is ignored";
  cam->ResetAspect();
  // The right half of a 1080 x 1920 screen is 540 pixels wide and 1920 high.
  EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 1920.0f);

  engine::RenderTexture target(2048, 1024, 16);
  cam->rect = engine::Rect(0, 0, 1, 1);
  // With a target texture the pixel sizes come from the texture, no longer from the screen, so
  // 2048 / 1024 gives 2.
  cam->targetTexture = engine::Ref<engine::RenderTexture>(&target);
  EXPECT_EQ(cam->pixelWidth(), 2048);
  EXPECT_EQ(cam->pixelHeight(), 1024);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(CameraTest, ViewportOutsideTheTargetIsClipped) {
  Camera* cam = MakeCamera();
  // Across, -0.5 to 0.5 is cut to 0 to 0.5, or 960 pixels; upwards, 0.5 to 1.5 is cut to 0.5 to 1,
  // or 540 pixels starting at 540. The rect is cut, not moved inside.
  cam->rect = engine::Rect(-0.5f, 0.5f, 1.0f, 1.0f);
  EXPECT_EQ(cam->pixelRect(), engine::Rect(0, 540, 960, 540));
}

TEST_F(CameraTest, WorldToScreenPointInPerspective) {
  Camera* cam = MakeCamera();
  // The screen's z is the distance along the view direction. For (1, 1, 2) the half width is 2 *
  // 1.026 = 2.053, so x = 960 + 960 / 2.053 = 1427.65; the half height is 1.155, so y = 540 + 540
  // / 1.155 = 1007.65.
  const struct {
    Vector3 world;
    Vector3 screen;
  } cases[] = {
      {{0, 0, 10}, {960, 540, 10}},
      {{0, 10 * kTan30, 10}, {960, 1080, 10}},        // the top edge
      {{-10 * kTan30 * kWide, 0, 10}, {0, 540, 10}},  // the left edge
      {{1, 1, 2}, {1427.6537f, 1007.6537f, 2}},       // off-centre, near
      {{0, 0, -10}, {960, 540, -10}},                 // behind: negative z
  };
  for (const auto& c : cases) EXPECT_TRUE(Close(cam->WorldToScreenPoint(c.world), c.screen)) << c.world;
  // Viewport points run from 0 to 1 across the view, and keep the same z as screen points.
  EXPECT_TRUE(Close(cam->WorldToViewportPoint({0, 10 * kTan30, 10}), {0.5f, 1.0f, 10}));
}

TEST_F(CameraTest, ProjectionFollowsTheCameraPose) {
  Camera* cam = MakeCamera();
  cam->transform()->SetPosition({1, 2, 3});
  cam->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // looking along +x
  // Ten units along +x from the camera at (1, 2, 3) is straight ahead, so the point lands in the
  // centre with depth 10.
  EXPECT_TRUE(Close(cam->WorldToScreenPoint({11, 2, 3}), {960, 540, 10}));
  EXPECT_TRUE(Close(cam->WorldToScreenPoint({11, 2 + 10 * kTan30, 3}), {960, 1080, 10}));
  // Its right is the world's back.
  EXPECT_TRUE(Close(cam->WorldToScreenPoint({11, 2, 3 - 10 * kTan30 * kWide}), {1920, 540, 10}));
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
  Camera* cam = MakeCamera();
  engine::Ray centre = cam->ScreenPointToRay({960, 540, 0});
  // The origin lies 0.3 ahead of the camera, its default near plane distance, although the pixel
  // is given with z 0.
  EXPECT_TRUE(Close(centre.origin, {0, 0, 0.3f}));
  EXPECT_TRUE(Close(centre.direction, {0, 0, 1}));

  engine::Ray corner = cam->ScreenPointToRay({1920, 1080, 0});
  // The unit vector along (1.026, 0.577, 1), whose length is about 1.545.
  EXPECT_TRUE(Close(corner.direction, {0.66436384f, 0.37370466f, 0.64727546f}));
  // Every point of the ray projects back onto the same pixel.
  for (float d : {1.0f, 5.0f, 50.0f}) {
    Vector3 p = cam->WorldToScreenPoint(corner.GetPoint(d));
    // The tolerance is wider than in Close because small float errors in the ray grow when scaled
    // up to pixels.
    EXPECT_NEAR(p.x, 1920, 0.05f);
    EXPECT_NEAR(p.y, 1080, 0.05f);
  }
  // The z of 10 is measured along the view direction, not along the slanted ray, so the result
  // lies exactly 10 ahead.
  EXPECT_TRUE(Close(cam->ScreenToWorldPoint({1920, 1080, 10}), {10 * kTan30 * kWide, 10 * kTan30, 10}));
  EXPECT_TRUE(Close(cam->ViewportPointToRay({0.5f, 0.5f, 0}).direction, {0, 0, 1}));
}

TEST_F(CameraTest, OrthographicProjectionIgnoresDistance) {
  Camera* cam = MakeCamera();
  cam->orthographic = true;
  // The size is half the view's height in world units. The view thus reaches 5 up and 5 * 16 / 9 =
  // 8.89 to the right, whatever the distance.
  cam->orthographicSize = 5;
  EXPECT_TRUE(Close(cam->WorldToScreenPoint({5 * kWide, 5, 3}), {1920, 1080, 3}));
  EXPECT_TRUE(Close(cam->WorldToScreenPoint({5 * kWide, 5, 300}), {1920, 1080, 300}));
  engine::Ray ray = cam->ScreenPointToRay({0, 0, 0});
  // Here the pixel moves the ray's origin and leaves its direction alone, the reverse of
  // perspective, where rays fan out. Pixel (0, 0) is the bottom left corner.
  EXPECT_TRUE(Close(ray.origin, {-5 * kWide, -5, 0.3f}));
  EXPECT_TRUE(Close(ray.direction, {0, 0, 1}));
}

TEST_F(CameraTest, APointInTheCameraPlaneGivesFiniteNumbers) {
  Camera* cam = MakeCamera();
  // At depth 0 a plain perspective divide would divide by zero. The result must stay finite and
  // keep its side: x = 1 is to the right, so it lands past the right edge.
  Vector3 p = cam->WorldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_GT(p.x, 1920.0f) << "far off the right edge";
}

TEST_F(CameraTest, SceneDataSetsTheFieldsAndCopiesKeepThemButComputeTheirOwnAspect) {
  // Values differ from the defaults where the checks need it: a mask of 0, for one, must be taken
  // as a real value and not as an absent field.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "components": [
      {"type": "Camera", "clearFlags": "Nothing", "cullingMask": 0, "eventMask": 5, "depth": 2,
       "nearClipPlane": 0.1, "farClipPlane": 50, "rect": [0, 0, 0.5, 1], "fieldOfView": 90,
       "orthographic": true, "allowMSAA": false, "useOcclusionCulling": false, "renderingPath": "Forward",
       "backgroundColor": [0, 0, 0, 1], "aspect": 1.5}]}]})"));
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::Nothing);
  EXPECT_EQ(cam->cullingMask, 0);
  EXPECT_EQ(cam->eventMask, 5);
  EXPECT_FLOAT_EQ(cam->depth, 2);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 50);
  EXPECT_EQ(cam->renderingPath, engine::RenderingPath::Forward);
  EXPECT_FALSE(cam->allowMSAA);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);

  // The copy takes over the fields, but not the aspect set by hand. It works out its own from the
  // copied rect: half of 1920 over 1080, about 0.89 where the original has 1.5.
  GameObject* copy = engine::Instantiate(cam->gameObject());
  Camera* copied = copy->GetComponent<Camera>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->clearFlags, engine::CameraClearFlags::Nothing);
  EXPECT_FLOAT_EQ(copied->fieldOfView, 90);
  EXPECT_TRUE(copied->orthographic);
  EXPECT_FALSE(copied->isAspectSet());
  EXPECT_FLOAT_EQ(copied->aspect(), 960.0f / 1080.0f);
}

}  // namespace
}  // namespace kivra::test
