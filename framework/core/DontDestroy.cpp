/*
 * Marks the object in Start, so it is not yet kept before Start runs.
 */
#include "framework/core/DontDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace Zentor {

void DontDestroy::Start() { engine::DontDestroyOnLoad(gameObject()); }

KIVRA_REGISTER_COMPONENT(DontDestroy, engine::Behaviour) {}

}  // namespace Zentor
