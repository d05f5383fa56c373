/*
 * Picks the loader at compile time: TextAsset and GameObject have their own, and any other T goes
 * through LoadObject, whose result is null when it does not cast to T.
 */
#pragma once
// Resources::Load<T> for each kind of resource.

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "engine/resources/Asset.h"
#include "engine/resources/ResourceCache.h"

namespace engine {

template <class T>
T* Resources::Load(const std::string& name) {
  if constexpr (std::is_same_v<T, TextAsset>) {
    return LoadText(name);
  } else if constexpr (std::is_same_v<T, GameObject>) {
    return LoadPrefab(name);
  } else {
    static_assert(std::is_base_of_v<Object, T>, "resources are engine objects");
    return dynamic_cast<T*>(LoadObject(name, &TypeOf<T>()));
  }
}

}  // namespace engine
