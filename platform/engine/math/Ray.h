#pragma once
// A half-line from origin along a unit direction (normalised on construction; a zero direction
// stays zero).

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;

  Ray() = default;
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

  void SetDirection(const Vector3& value) { direction = value.normalized(); }
  // The point `distance` units along the ray.
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
