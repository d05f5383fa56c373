/*
 * Switches an element between two scales as the screen's shape crosses the limit in UIUtil. Awake
 * records the transform and its own scale, and Update compares the current shape with the last one
 * applied.
 */
#include "screens/ui/UIAdjustScale43.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "screens/ui/UIUtil.h"

void UIAdjustScale43::Awake() {
  _rt = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(gameObject()->transform()));
  if (!_rt) {
    SetEnabled(false);
    return;
  }
  _normalScale = _rt->localScale();
}

void UIAdjustScale43::Update() {
  engine::RectTransform* rt = _rt.get();
  if (!rt) return;
  const bool squarish = UIUtil::Is43OrLower();
  // With _was43 at its default of false, a screen that is never squarish has its scale left
  // untouched.
  if (squarish == _was43) return;
  rt->SetLocalScale(squarish ? scaleIf43 : _normalScale);
  _was43 = squarish;
}

KIVRA_REGISTER_COMPONENT(UIAdjustScale43, engine::Behaviour) {
  type.Field("scaleIf43", &UIAdjustScale43::scaleIf43)
      .Field("_normalScale", &UIAdjustScale43::_normalScale)
      .Field("_rt", &UIAdjustScale43::_rt)
      .Field("_was43", &UIAdjustScale43::_was43);
}
