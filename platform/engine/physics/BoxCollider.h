#pragma once
// A box in the object's own space (centre and size), turned, moved and scaled with the object.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size{1.0f, 1.0f, 1.0f};

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

}  // namespace engine
