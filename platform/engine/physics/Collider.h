#pragma once
// The base of the shapes that physics queries see. A collider counts while it is enabled and
// its object is active; triggers are hit by ray casts too, as the engine's default query mode.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;

  GameObject* gameObject() const;
};

class Collider : public Component {
 public:
  bool enabled = true;
  bool isTrigger = false;

  ~Collider() override;

  // Enabled on an active object.
  bool IsQueryable() const;
  // The Rigidbody on this object or the nearest ancestor that has one; none when neither has.
  Rigidbody* attachedRigidbody() const;
  // Whether the two shapes meet (touching counts): the boxes around them, except that a sphere
  // measures its distance to the other shape.
  virtual bool Overlaps(const Collider& other) const;
  // The world-space box around the shape.
  virtual Bounds bounds() const = 0;
  // The nearest point where the ray enters the shape within maxDistance; a ray starting inside
  // the shape does not hit it.
  virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

 protected:
  // Made colliders are known to the running engine's physics world (trigger contacts).
  Collider();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  uint64_t order_ = 0;  // the order made, within the world
};

}  // namespace engine
