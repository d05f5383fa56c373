/*
 * Ties colliders to the physics world of the engine running when they are made, and supplies the
 * overlap test for shapes without their own. The world clears world_ when it is destroyed first,
 * so the two may go in either order.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Collider::Collider() {
  if (Engine* engine = Engine::CurrentOrNull()) engine->physics().Add(this);
}

Collider::~Collider() {
  if (world_) world_->Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

bool Collider::Overlaps(const Collider& other) const {
  // Handing over to the sphere makes box against sphere give the same answer whichever of them is
  // asked.
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&other);
      sphere && !dynamic_cast<const SphereCollider*>(this))
    return sphere->Overlaps(*this);
  return bounds().Intersects(other.bounds());
}

bool Collider::IsQueryable() const { return enabled && gameObject() && gameObject()->activeInHierarchy(); }

KIVRA_REGISTER_COMPONENT(Collider, engine::Component) {
  type.Field("enabled", &Collider::enabled).Field("isTrigger", &Collider::isTrigger);
}

}  // namespace engine
