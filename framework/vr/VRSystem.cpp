#include "framework/vr/VRSystem.h"

#include "engine/core/Reflect.h"

namespace Zentor {

void VRSystem::SystemInit(Settings* settings) { systemInit_.Record(gameObject(), settings); }

KIVRA_REGISTER_COMPONENT(VRSystem, engine::Behaviour) {
  type.Method("SystemInit", &VRSystem::SystemInit).Method("vrSystem", &VRSystem::vrSystem);
}

}  // namespace Zentor
