#pragma once
// Keeps a menu turned like the VR camera, 0.4 units along the camera's up direction from the
// world origin (the camera's position is deliberately not added).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Zentor {

class AlignVRMenu : public engine::Behaviour {
 public:
  static constexpr float kUpOffset = 0.4f;

  engine::Ref<engine::Transform> alignWith;

  void Start() override;
  void Update() override;
};

}  // namespace Zentor
