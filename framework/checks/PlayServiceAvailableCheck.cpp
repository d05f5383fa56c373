/*
 * Reads the facade's isServiceAvailable flag afresh on each test; with no facade the result is
 * False, not silence.
 */
#include "framework/checks/PlayServiceAvailableCheck.h"

#include "engine/core/Reflect.h"
#include "framework/core/ZtApi.h"
#include "framework/play/Play.h"

namespace Zentor {

void PlayServiceAvailableCheck::CheckCondition() {
  Play* play = ZtApi::Play();
  TriggerActivation(play && play->isServiceAvailable);
}

KIVRA_REGISTER_COMPONENT(PlayServiceAvailableCheck, CheckBase) {}

}  // namespace Zentor
