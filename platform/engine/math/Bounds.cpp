/*
 * Answers containment, overlap, nearest-point and ray queries for a box stored as centre and
 * extents. The geometric tests first derive the low and high corners, then treat the three axes
 * separately. Squared distance builds on the nearest point, and a ray with no direction falls back
 * to the containment test.
 */
#include "engine/math/Bounds.h"

#include <cstdio>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

// A negative extent puts lo above hi, so such a box contains nothing.
bool Bounds::Contains(const Vector3& point) const {
  const Vector3 lo = min(), hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = min(), hi = max();
  const Vector3 otherLo = other.min(), otherHi = other.max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
         hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
  const Vector3 lo = min(), hi = max();
  return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  distance = 0.0f;
  // Without this case each axis would be skipped below and distance would end as minus infinity.
  if (ray.direction.sqrMagnitude() == 0.0f) return Contains(ray.origin);

  // Slabs: on each axis the ray is between the two planes for t in [near, far]; the box is hit
  // where all three ranges overlap at or after t = 0.
  const Vector3 lo = min(), hi = max();
  float tNear = Mathf::NegativeInfinity;
  float tFar = Mathf::Infinity;
  const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float lows[3] = {lo.x, lo.y, lo.z};
  const float highs[3] = {hi.x, hi.y, hi.z};
  for (int axis = 0; axis < 3; ++axis) {
    // Dividing by zero could give NaN here when the origin lies on a plane.
    if (direction[axis] == 0.0f) {
      // Parallel to this slab: inside it for every t, or never.
      if (origin[axis] < lows[axis] || origin[axis] > highs[axis]) return false;
      continue;
    }
    float t1 = (lows[axis] - origin[axis]) / direction[axis];
    float t2 = (highs[axis] - origin[axis]) / direction[axis];
    // A negative direction meets the high plane first; swapping keeps t1 as the entry.
    if (t1 > t2) {
      const float temp = t1;
      t1 = t2;
      t2 = temp;
    }
    tNear = Mathf::Max(tNear, t1);
    tFar = Mathf::Min(tFar, t2);
  }
  if (tNear > tFar || tFar < 0.0f) return false;
  // For a box spanning -1..1 and direction (1, 0, 0), origin (-3, 0, 0) gives t from 2 to 4 and
  // distance 2; from the centre it is -1.
  distance = tNear;
  return true;
}

std::string Bounds::ToString() const {
  char buffer[384];
  std::snprintf(buffer, sizeof buffer, "Center: %s, Extents: %s", center.ToString().c_str(),
                extents.ToString().c_str());
  return buffer;
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace engine
