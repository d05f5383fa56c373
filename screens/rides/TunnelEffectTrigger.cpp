/*
 * Swaps two groups of scene objects when a collider enters, with both lists filled through the
 * registered fields.
 */
#include "screens/rides/TunnelEffectTrigger.h"

#include "engine/core/RefCodec.h"
#include "engine/core/Reflect.h"
#include "screens/rides/RideScene.h"

void TunnelEffectTrigger::OnTriggerEnter(engine::Collider* /*other*/) {
  for (const auto& object : activateObjects) RideScene::Show(object, true);
  // Runs second, so an object in both lists ends up hidden.
  for (const auto& object : deactivateObjects) RideScene::Show(object, false);
}

KIVRA_REGISTER_COMPONENT(TunnelEffectTrigger, engine::Behaviour) {
  type.Field("activateObjects", &TunnelEffectTrigger::activateObjects)
      .Field("deactivateObjects", &TunnelEffectTrigger::deactivateObjects);
}
