/*
 * Asks the input for the Escape key's release at the moment the condition is checked.
 */
#include "framework/checks/BackButtonCheck.h"

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"

namespace Zentor {

void BackButtonCheck::CheckCondition() { TriggerActivation(engine::Input::GetKeyUp(engine::KeyCode::Escape)); }

KIVRA_REGISTER_COMPONENT(BackButtonCheck, CheckBase) {}

}  // namespace Zentor
