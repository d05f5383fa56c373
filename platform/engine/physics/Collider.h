#pragma once
// Colliders as far as the app reads them: an enabled flag, the trigger flag and the world
// axis-aligned bounds. BoxCollider is a box given by a centre and a size in the object's space.

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider : public Behaviour {
 public:
  bool isTrigger = false;

  // The world-space box that holds the collider; a collider of no shape is a point at the
  // object's position.
  virtual Bounds bounds() const;
};

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size{1.0f, 1.0f, 1.0f};

  // The eight corners in world space, boxed.
  Bounds bounds() const override;
};

}  // namespace engine
