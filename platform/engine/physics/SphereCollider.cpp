/*
 * Tests a ball against rays and other colliders in world space. The centre and radius are worked
 * out from the transform on each call, and the bounds, ray cast and overlap test build on them, so
 * a moved or scaled object needs no update step.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }

float SphereCollider::worldRadius() const {
  const Vector3 s = transform()->lossyScale();
  // Absolute values keep a mirrored object's radius positive: radius 0.5 under scale (1, -3, 2)
  // gives 1.5.
  return std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
  const float r = worldRadius();
  return Bounds(worldCenter(), Vector3(r, r, r) * 2.0f);
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const Vector3 c = worldCenter();
  const float r = worldRadius();
  const Vector3 oc = ray.origin - c;
  if (oc.sqrMagnitude() <= r * r) return false;  // starts inside
  const float b = Vector3::Dot(oc, ray.direction);
  // This form of the quadratic needs a direction of unit length. From 5 units away, straight at a
  // ball of radius 1, b is -5, disc is 1 and t is 4.
  const float disc = b * b - (oc.sqrMagnitude() - r * r);
  if (disc < 0.0f) return false;
  const float t = -b - std::sqrt(disc);
  // A negative t means the ball lies behind the ray's start.
  if (t < 0.0f || t > maxDistance) return false;
  hit.collider = const_cast<SphereCollider*>(this);
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = (hit.point - c).normalized();
  return true;
}

bool SphereCollider::Overlaps(const Collider& other) const {
  const Vector3 c = worldCenter();
  const float r = worldRadius();
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&other)) {
    const float reach = r + sphere->worldRadius();
    return (sphere->worldCenter() - c).sqrMagnitude() <= reach * reach;
  }
  return other.bounds().SqrDistance(c) <= r * r;
}

KIVRA_REGISTER_COMPONENT(SphereCollider, engine::Collider) {
  type.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

}  // namespace engine
