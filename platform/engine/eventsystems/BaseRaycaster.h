#pragma once
// The base of what finds objects under a screen point for the event system. Enabled
// raycasters register themselves; the event system asks each and sorts the hits.

#include <climits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/eventsystems/PointerEventData.h"
#include "engine/eventsystems/RaycastResult.h"

namespace engine {

class Camera;

class BaseRaycaster : public Behaviour {
 public:
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
  // The camera the hits are seen through; none for screen overlays.
  virtual Camera* eventCamera() const = 0;
  virtual int sortOrderPriority() const { return INT_MIN; }
  virtual int renderOrderPriority() const { return INT_MIN; }

  // The enabled raycasters, in the order they were enabled.
  static std::vector<BaseRaycaster*> all();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  BaseRaycaster() = default;
};

}  // namespace engine
