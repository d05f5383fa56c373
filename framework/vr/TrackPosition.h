#pragma once
// Follows another object's position (plus an offset) after all updates, optionally moving under
// the same parent first.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Zentor {

class TrackPosition : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 offset;
  bool keepSameParent = true;

  void Start() override { Follow(); }
  void LateUpdate() override { Follow(); }

  // Sets the target and follows it at once.
  void SetTarget(engine::Transform* t);

 private:
  void Follow();
};

}  // namespace Zentor
