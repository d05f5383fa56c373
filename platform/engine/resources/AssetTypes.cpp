// The base of loaded resources, so that asset types registered on it inherit from it.
#include "engine/core/Reflect.h"
#include "engine/resources/Asset.h"

namespace engine {

KIVRA_REGISTER_ASSET(Asset, void) {}

KIVRA_REGISTER_ASSET(ScriptableObject, Asset) {}

}  // namespace engine
