/*
 * Converts between world points, viewport fractions, screen pixels and rays, and finds the enabled
 * cameras. The conversions pass through camera space, where HalfHeight gives half the view's
 * height and aspect() turns it into half the width. The pixel rect is worked out on each call from
 * the screen or the target texture, so a change of size shows at once, also in the aspect unless
 * SetAspect has fixed it.
 */
#include "engine/rendering/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {

// A point in the camera's own plane has no perspective position; it is pushed just in front.
constexpr float kMinDepth = 1e-7f;

}  // namespace

Camera* Camera::main() {
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->enabled() && c->CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->enabled()) out.push_back(c);
  return out;
}

float Camera::aspect() const {
  if (aspectSet_) return aspect_;
  const Rect r = pixelRect();
  // A 1920 by 1080 rect gives about 1.78; one without height gives 1 instead of dividing by zero.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float value) {
  // A NaN, infinite, zero or negative ratio is ignored and leaves the earlier choice in force.
  if (!std::isfinite(value) || value <= 0.0f) return;
  aspect_ = value;
  aspectSet_ = true;
}

void Camera::ResetAspect() { aspectSet_ = false; }

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  if (const RenderTexture* t = targetTexture.get()) {
    w = static_cast<float>(t->width);
    h = static_cast<float>(t->height);
  }
  // Ordering the edges before clamping keeps the size from going negative. Edges at 0.5 and 1.5 on
  // a target 1000 pixels wide give x 500 and width 500.
  const float x0 = std::clamp(std::min(rect.xMin(), rect.xMax()), 0.0f, 1.0f);
  const float x1 = std::clamp(std::max(rect.xMin(), rect.xMax()), 0.0f, 1.0f);
  const float y0 = std::clamp(std::min(rect.yMin(), rect.yMax()), 0.0f, 1.0f);
  const float y1 = std::clamp(std::max(rect.yMin(), rect.yMax()), 0.0f, 1.0f);
  return Rect(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h);
}

// Rounded, not cut, so a width of 639.9 from the fractions counts as 640.
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

Vector3 Camera::ToCameraSpace(const Vector3& world) const {
  // The position comes off before the rotation is undone; FromCameraSpace does the reverse in the
  // opposite order. The transform's own scale is not applied.
  const Transform* t = transform();
  return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::FromCameraSpace(const Vector3& local) const {
  const Transform* t = transform();
  return t->position() + t->rotation() * local;
}

float Camera::HalfHeight() const {
  if (orthographic) return orthographicSize;
  // The tangent of half the angle is the half height at distance 1: 60 degrees gives about 0.577.
  return std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
  const Vector3 local = ToCameraSpace(position);
  const float halfH = HalfHeight();
  const float halfW = halfH * aspect();
  float nx = 0.0f;
  float ny = 0.0f;
  if (orthographic) {
    nx = halfW != 0.0f ? local.x / halfW : 0.0f;
    ny = halfH != 0.0f ? local.y / halfH : 0.0f;
  } else {
    float w = local.z;
    // Only the divisor is kept away from zero, with its sign; the returned z is still the real
    // depth.
    if (std::fabs(w) < kMinDepth) w = w < 0.0f ? -kMinDepth : kMinDepth;
    nx = halfW != 0.0f ? local.x / (w * halfW) : 0.0f;
    ny = halfH != 0.0f ? local.y / (w * halfH) : 0.0f;
  }
  // Maps -1..1 to 0..1, so the centre becomes 0.5. In perspective a point behind the camera is
  // divided by a negative depth and comes out mirrored, so callers must look at z too.
  return Vector3((nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, local.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  const Vector3 v = WorldToViewportPoint(position);
  const Rect r = pixelRect();
  return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
  const Rect r = pixelRect();
  // A rect without width or height has no fractions, so its centre is taken.
  const float vx = r.width != 0.0f ? (position.x - r.x) / r.width : 0.5f;
  const float vy = r.height != 0.0f ? (position.y - r.y) / r.height : 0.5f;
  const float nx = vx * 2.0f - 1.0f;
  const float ny = vy * 2.0f - 1.0f;
  const float halfH = HalfHeight();
  const float halfW = halfH * aspect();
  // A perspective view grows with distance, so offsets at distance 1 are multiplied by z; an
  // orthographic one is equally large at each depth.
  const float scale = orthographic ? 1.0f : position.z;
  return FromCameraSpace(Vector3(nx * halfW * scale, ny * halfH * scale, position.z));
}

Ray Camera::RayThroughViewport(float vx, float vy) const {
  const float nx = vx * 2.0f - 1.0f;
  const float ny = vy * 2.0f - 1.0f;
  const float halfH = HalfHeight();
  const float halfW = halfH * aspect();
  if (orthographic) {
    // Orthographic rays are parallel: the point shifts the origin on the near plane, not the
    // direction.
    const Vector3 origin = FromCameraSpace(Vector3(nx * halfW, ny * halfH, nearClipPlane));
    return Ray(origin, transform()->rotation() * Vector3::forward);
  }
  // With z at 1, multiplying by nearClipPlane puts the origin at just that depth; the direction is
  // handed to Ray without being normalised here.
  const Vector3 dir(nx * halfW, ny * halfH, 1.0f);
  return Ray(FromCameraSpace(dir * nearClipPlane), transform()->rotation() * dir);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
  const Rect r = pixelRect();
  const float vx = r.width != 0.0f ? (position.x - r.x) / r.width : 0.5f;
  const float vy = r.height != 0.0f ? (position.y - r.y) / r.height : 0.5f;
  return RayThroughViewport(vx, vy);
}

Ray Camera::ViewportPointToRay(const Vector3& position) const { return RayThroughViewport(position.x, position.y); }

KIVRA_REGISTER_COMPONENT(Camera, engine::Behaviour) {
  type.Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("eventMask", &Camera::eventMask)
      .Field("depth", &Camera::depth)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("targetTexture", &Camera::targetTexture)
      .Field("allowMSAA", &Camera::allowMSAA)
      .Field("useOcclusionCulling", &Camera::useOcclusionCulling)
      .Field("renderingPath", &Camera::renderingPath)
      // Derived from the viewport unless set; a copy computes its own.
      .Property("aspect", &Camera::aspect, &Camera::SetAspect)
      .Transient()
      .Method("ResetAspect", &Camera::ResetAspect)
      .Method("pixelWidth", &Camera::pixelWidth)
      .Method("pixelHeight", &Camera::pixelHeight);
}

}  // namespace engine
