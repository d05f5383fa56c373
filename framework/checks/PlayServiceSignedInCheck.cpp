/*
 * Asks the play facade for the sign-in state on each test; a null facade is reported as False.
 */
#include "framework/checks/PlayServiceSignedInCheck.h"

#include "engine/core/Reflect.h"
#include "framework/core/ZtApi.h"
#include "framework/play/Play.h"

namespace Zentor {

void PlayServiceSignedInCheck::CheckCondition() {
  Play* play = ZtApi::Play();
  TriggerActivation(play && play->IsSignedIn());
}

KIVRA_REGISTER_COMPONENT(PlayServiceSignedInCheck, CheckBase) {}

}  // namespace Zentor
