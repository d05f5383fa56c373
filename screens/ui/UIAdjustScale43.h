#pragma once
// Rescales a UI element on squarish screens (height / width 0.75 or more): `scaleIf43` there,
// its own scale otherwise, applied only when the screen's shape changes. Without a rectangle
// transform the component switches itself off.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

class UIAdjustScale43 : public engine::Behaviour {
 public:
  engine::Vector3 scaleIf43{1, 1, 1};
  engine::Vector3 _normalScale{1, 1, 1};
  engine::Ref<engine::RectTransform> _rt;
  bool _was43 = false;

  void Awake() override;
  void Update() override;
};
