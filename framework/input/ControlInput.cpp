#include "framework/input/ControlInput.h"

#include "engine/core/Reflect.h"

namespace Zentor {

void ControlInput::SystemInit(Settings* settings) { systemInit_.Record(gameObject(), settings); }

KIVRA_REGISTER_COMPONENT(ControlInput, engine::Behaviour) { type.Method("SystemInit", &ControlInput::SystemInit); }

}  // namespace Zentor
