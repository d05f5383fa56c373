/*
 * Answers physics queries for a box by crossing between its object's space and the world. The
 * bounds carry the corners out to the world, while the ray cast brings the ray into the box's
 * space, where the faces line up with the axes. Only the resulting hit is given in world terms.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

Bounds BoxCollider::bounds() const {
  const Transform* t = transform();
  const Vector3 half = size * 0.5f;
  Bounds b(t->TransformPoint(center), Vector3::zero);
  // The three low bits of i pick the signs: i = 5 gives +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    b.Encapsulate(t->TransformPoint(center + corner));
  }
  return b;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const Transform* t = transform();
  // In the box's own space a world unit along the ray is `dir`, so the slab parameters are
  // world distances.
  const Vector3 origin = t->InverseTransformPoint(ray.origin) - center;
  const Vector3 dir = t->InverseTransformVector(ray.direction);
  const Vector3 half = size * 0.5f;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis];
    const float d = dir[axis];
    const float h = std::fabs(half[axis]);
    // A ray parallel to this pair of faces never crosses them, so it misses or the axis sets no
    // limit; this also avoids dividing by almost zero.
    if (std::fabs(d) < 1e-12f) {
      if (o < -h || o > h) return false;
      continue;
    }
    float t0 = (-h - o) / d;
    float t1 = (h - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    // The ray is inside once it has passed the last entry: spans 2 to 4 and 3 to 5 give enter 3,
    // exit 4.
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  // A negative entry means the ray starts inside the box or the box lies behind it.
  if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;
  Vector3 localNormal;
  localNormal[enterAxis] = dir[enterAxis] > 0 ? -1.0f : 1.0f;
  hit.collider = const_cast<BoxCollider*>(this);
  hit.distance = enter;
  hit.point = ray.GetPoint(enter);
  hit.normal = t->TransformDirection(localNormal).normalized();
  return true;
}

KIVRA_REGISTER_COMPONENT(BoxCollider, engine::Collider) {
  type.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

}  // namespace engine
