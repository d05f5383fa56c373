/*
 * Drives a check from creation to its action: Awake or Start resets the state, runs Init and sets
 * checkForActivation, then CheckCondition hands a result to TriggerActivation. That one flag gates
 * both the per-frame test and the action, so clearing it ends the check.
 */
#include "framework/checks/CheckBase.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ZtApi.h"

namespace Zentor {

void CheckBase::Awake() {
  if (checkWhen != CheckWhen::Created) return;
  state = CheckState::Unknown;
  Init();
  // Set before the test, because TriggerActivation drops a result that arrives while the flag is
  // false.
  checkForActivation = true;
  CheckCondition();
  checkForActivation = false;
}

void CheckBase::Start() {
  if (checkWhen == CheckWhen::Created) return;
  state = CheckState::Unknown;
  Init();
  checkForActivation = true;
  // Continuous skips this block and leaves the flag set, so Update makes its tests.
  if (checkWhen == CheckWhen::Start) {
    CheckCondition();
    checkForActivation = false;
  }
}

void CheckBase::Update() {
  if (checkForActivation)
    CheckCondition();
  else
    SetEnabled(false);
}

void CheckBase::TriggerActivation(bool result) {
  const CheckState next = result ? CheckState::True : CheckState::False;
  // Unknown equals neither result, so under ValueChange the first one passes; a second True in a
  // row returns here.
  if (!checkForActivation || (actionWhen == ActionWhen::ValueChange && next == state)) return;
  const ActivationType action = result ? whenTrue : whenFalse;
  engine::GameObject* target = (result ? objectTrue : objectFalse).get();
  const std::string& message = result ? messageTrue : messageFalse;
  switch (action) {
    // Returns ahead of the OnlyOnce line below, so testing goes on until a side with an action
    // comes up.
    case ActivationType::None: state = next; return;
    case ActivationType::Activate:
    case ActivationType::Deactivate:
      if (target) target->SetActive(action == ActivationType::Activate);
      break;
    case ActivationType::SendMessage:
      if (target && !message.empty()) target->SendMessage(message);
      break;
    case ActivationType::Quit: ZtApi::QuitApp(); break;
    case ActivationType::LoadScene:
      if (!message.empty()) engine::Engine::Current().scenes().LoadScene(message);
      break;
  }
  if (actionWhen == ActionWhen::OnlyOnce) checkForActivation = false;
  // Written after the action, so during it state still holds the previous result.
  state = next;
}

KIVRA_REGISTER_COMPONENT(CheckBase, engine::Behaviour) {
  type.Field("checkWhen", &CheckBase::checkWhen)
      .Field("actionWhen", &CheckBase::actionWhen)
      .Field("checkForActivation", &CheckBase::checkForActivation)
      .Field("whenTrue", &CheckBase::whenTrue)
      .Field("whenFalse", &CheckBase::whenFalse)
      .Field("objectTrue", &CheckBase::objectTrue)
      .Field("objectFalse", &CheckBase::objectFalse)
      .Field("messageTrue", &CheckBase::messageTrue)
      .Field("messageFalse", &CheckBase::messageFalse)
      .Field("state", &CheckBase::state)
      .Method("TriggerActivation", &CheckBase::TriggerActivation)
      .Method("StopContinuous", &CheckBase::StopContinuous)
      .Method("IsContinuous", &CheckBase::IsContinuous)
      .Method("CheckCondition", &CheckBase::CheckCondition);
}

}  // namespace Zentor
