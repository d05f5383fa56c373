#include "framework/notifications/Notifications.h"

#include "engine/core/Reflect.h"

namespace Zentor {

void Notifications::SystemInit(Settings* settings) { systemInit_.Record(gameObject(), settings); }

KIVRA_REGISTER_COMPONENT(Notifications, engine::Behaviour) { type.Method("SystemInit", &Notifications::SystemInit); }

}  // namespace Zentor
