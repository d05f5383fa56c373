#pragma once
// One thing a UI or physics raycast found under a screen point, with what the event system
// sorts by.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class BaseRaycaster;

struct RaycastResult {
  Ref<GameObject> gameObject;
  BaseRaycaster* module = nullptr;
  float distance = 0.0f;
  float index = 0.0f;
  int depth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;

  bool isValid() const { return module != nullptr && gameObject.get() != nullptr; }
  void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
