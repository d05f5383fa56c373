/*
 * Copies this object's pose late in the frame, so moves made in Update are included; without a
 * link nothing happens.
 */
#include "screens/rides/LinkObjectMovement.h"

#include "engine/core/RefCodec.h"
#include "engine/core/Reflect.h"

void LinkObjectMovement::LateUpdate() {
  if (linked) linked->SetPositionAndRotation(transform()->position(), transform()->rotation());
}

KIVRA_REGISTER_COMPONENT(LinkObjectMovement, engine::Behaviour) { type.Field("linked", &LinkObjectMovement::linked); }
