/*
 * Each test passes on the framework's current answer, so a Continuous check notices when it
 * changes.
 */
#include "framework/checks/DidShowStartMessageCheck.h"

#include "engine/core/Reflect.h"
#include "framework/core/ZtApi.h"

namespace Zentor {

void DidShowStartMessageCheck::CheckCondition() { TriggerActivation(ZtApi::DidShowStartMessage()); }

KIVRA_REGISTER_COMPONENT(DidShowStartMessageCheck, CheckBase) {}

}  // namespace Zentor
