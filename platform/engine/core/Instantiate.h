#pragma once
// Cloning objects: the copy gets the original's children and the registered fields of its
// components; references that point inside the original point to the copies, others stay.
// Awake and OnEnable run during the call for an active copy; Start before its first Update.

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Under `parent`, or at the root of the active scene; named "<name>(Clone)".
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);

// Clones the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T* component, GameObject* parent = nullptr) {
  if (!component) return nullptr;
  const GameObject* go = component->gameObject();
  int index = 0;
  for (const auto& c : go->components()) {
    if (c.get() == component) break;
    ++index;
  }
  GameObject* copy = Instantiate(go, parent);
  if (!copy || index >= static_cast<int>(copy->components().size())) return nullptr;
  return dynamic_cast<T*>(copy->components()[index].get());
}

}  // namespace engine
