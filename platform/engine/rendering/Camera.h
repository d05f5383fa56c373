#pragma once
// A camera as state: what it clears to, which layers it draws, where on the screen (or into
// which texture) its view goes, and its projection. Nothing is drawn; the projections between
// world points, screen pixels and rays are real and follow the engine's conventions:
// - screen pixels run from (0, 0) at the bottom left to (width, height) at the top right of
//   the camera's pixel rect; a screen point's z is its distance in front of the camera;
// - the perspective projection uses the vertical field of view and the aspect ratio;
// - rays start on the near clip plane.
// The main camera is the first enabled camera tagged "MainCamera" among the active objects.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/CameraClearFlags.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/RenderingPath.h"

namespace engine {

class Camera : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  int cullingMask = -1;  // every layer
  int eventMask = -1;    // every layer
  float depth = 0.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport, as fractions of the target
  float fieldOfView = 60.0f;          // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  Ref<RenderTexture> targetTexture;
  bool allowMSAA = true;
  bool useOcclusionCulling = true;
  RenderingPath renderingPath = RenderingPath::UsePlayerSettings;

  // The first enabled camera tagged "MainCamera" among the active objects; none when there is none.
  static Camera* main();
  // Every enabled camera among the active objects, in hierarchy order.
  static std::vector<Camera*> allCameras();

  // Width over height: the pixel rect's unless set; ResetAspect goes back to that.
  float aspect() const;
  void SetAspect(float value);
  void ResetAspect();
  bool isAspectSet() const { return aspectSet_; }

  // The part of the target (the screen, or the target texture) the viewport covers, in pixels.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // World point to screen pixels; z is the distance in front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(const Vector3& position) const;
  // World point to viewport fractions (0..1 across the pixel rect); z as above.
  Vector3 WorldToViewportPoint(const Vector3& position) const;
  // Screen pixels with z the distance in front of the camera, to a world point.
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  // The ray from the near clip plane through the screen point (z is ignored).
  Ray ScreenPointToRay(const Vector3& position) const;
  Ray ViewportPointToRay(const Vector3& position) const;

 private:
  // Camera space: x right, y up, z the distance along the view direction.
  Vector3 ToCameraSpace(const Vector3& world) const;
  Vector3 FromCameraSpace(const Vector3& local) const;
  // Half the view's width and height at distance 1 (perspective) or in world units (orthographic).
  float HalfHeight() const;
  Ray RayThroughViewport(float vx, float vy) const;

  float aspect_ = 1.0f;
  bool aspectSet_ = false;
};

}  // namespace engine
