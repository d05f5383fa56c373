#pragma once
// An axis-aligned box from a centre and extents (half the size). Edges are part of the box:
// Contains and Intersects are inclusive, so touching boxes intersect. == compares centre and
// extents with Vector3's approximate ==.

#include <iosfwd>
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // From a centre and a full size, as the engine's constructor.
  constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetSize(const Vector3& value) { extents = value * 0.5f; }
  // Moving one corner keeps the other.
  constexpr void SetMin(const Vector3& value) { SetMinMax(value, max()); }
  constexpr void SetMax(const Vector3& value) { SetMinMax(min(), value); }
  constexpr void SetMinMax(const Vector3& newMin, const Vector3& newMax) {
    extents = (newMax - newMin) * 0.5f;
    center = newMin + extents;
  }

  // Grows the box just enough to hold the point / the other box.
  constexpr void Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
  }
  constexpr void Encapsulate(const Bounds& other) {
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
  }
  // Grows the size by amount on every axis (the extents by half of it).
  constexpr void Expand(float amount) {
    const float half = amount * 0.5f;
    extents += Vector3(half, half, half);
  }
  constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  // The point itself when inside, else the nearest point on the box's surface.
  Vector3 ClosestPoint(const Vector3& point) const;
  // Squared distance from the point to the box; 0 inside.
  float SqrDistance(const Vector3& point) const;
  // Whether the ray meets the box. distance is where it enters (negative when the ray starts
  // inside); it is 0 when there is no hit.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
  }

  // "Center: (x, y, z), Extents: (x, y, z)", the engine's default formatting.
  std::string ToString() const;

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
};

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace engine
