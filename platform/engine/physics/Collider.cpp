#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

bool Collider::IsQueryable() const { return enabled && gameObject() && gameObject()->activeInHierarchy(); }

KIVRA_REGISTER_COMPONENT(Collider, engine::Component) {
  type.Field("enabled", &Collider::enabled).Field("isTrigger", &Collider::isTrigger);
}

}  // namespace engine
