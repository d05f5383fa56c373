#pragma once
// A constant drift along the object's forward: each frame the position moves towards
// position + forward * speed by lerpSpeed times the smoothed frame time.

#include "engine/core/Behaviour.h"

class ForwardMovement : public engine::Behaviour {
 public:
  float speed = 1.0f;
  float lerpSpeed = 1.0f;

  void Update() override;
};
