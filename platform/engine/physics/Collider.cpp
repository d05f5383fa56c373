#include "engine/physics/Collider.h"

#include "engine/core/MathCodecs.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

Bounds Collider::bounds() const { return Bounds(transform()->position(), Vector3::zero); }

Bounds BoxCollider::bounds() const {
  const Transform* t = transform();
  const Vector3 half = size * 0.5f;
  Bounds out(t->TransformPoint(center - half), Vector3::zero);
  for (int i = 1; i < 8; ++i) {
    const Vector3 corner(center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                         center.z + ((i & 4) ? half.z : -half.z));
    out.Encapsulate(t->TransformPoint(corner));
  }
  return out;
}

KIVRA_REGISTER_COMPONENT(Collider, engine::Behaviour) {
  type.Field("isTrigger", &Collider::isTrigger).Method("bounds", &Collider::bounds);
}

KIVRA_REGISTER_COMPONENT(BoxCollider, engine::Collider) {
  type.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

}  // namespace engine
