#pragma once
// A ball around a point of the object's own space; its radius grows with the object's largest
// scale, as the engine's does.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

  Vector3 worldCenter() const;
  float worldRadius() const;
  Bounds bounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
  // Another sphere by the distance of the centres; any other shape by the box around it.
  bool Overlaps(const Collider& other) const override;
};

}  // namespace engine
