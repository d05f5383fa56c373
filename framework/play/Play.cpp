#include "framework/play/Play.h"

#include "engine/core/Reflect.h"

namespace Zentor {

void Play::SystemInit(Settings* settings) { systemInit_.Record(gameObject(), settings); }

KIVRA_REGISTER_COMPONENT(Play, engine::Behaviour) { type.Method("SystemInit", &Play::SystemInit); }

}  // namespace Zentor
