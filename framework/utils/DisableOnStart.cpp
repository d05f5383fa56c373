/*
 * Deactivates the whole game object, not just this component.
 */
#include "framework/utils/DisableOnStart.h"

#include "engine/core/Reflect.h"

namespace Zentor {

void DisableOnStart::Start() { gameObject()->SetActive(false); }

KIVRA_REGISTER_COMPONENT(DisableOnStart, engine::Behaviour) {}

}  // namespace Zentor
