/*
 * Copies the target's position plus an offset at start, in each late update and whenever a target
 * is set; an empty target leaves the object where it is.
 */
#include "framework/vr/TrackPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace Zentor {

void TrackPosition::SetTarget(engine::Transform* t) {
  target = engine::Ref<engine::Transform>(t);
  Follow();
}

void TrackPosition::Follow() {
  engine::Transform* t = target.get();
  if (!t) return;
  // The parent changes before the position is written, so the move can't disturb the final
  // position.
  if (keepSameParent && transform()->parent() != t->parent()) transform()->SetParent(t->parent(), true);
  transform()->SetPosition(t->position() + offset);
}

KIVRA_REGISTER_COMPONENT(TrackPosition, engine::Behaviour) {
  type.Field("target", &TrackPosition::target)
      .Field("offset", &TrackPosition::offset)
      .Field("keepSameParent", &TrackPosition::keepSameParent)
      .Method("SetTarget", &TrackPosition::SetTarget);
}

}  // namespace Zentor
