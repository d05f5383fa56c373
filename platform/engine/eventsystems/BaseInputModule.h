#pragma once
// The base of the event system's input modules: the event data records, the enter and exit
// walk between a pointer's old and new target, and the helpers every module shares.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/eventsystems/AxisEventData.h"
#include "engine/eventsystems/PointerEventData.h"
#include "engine/eventsystems/RaycastResult.h"

namespace engine {

class EventSystem;
class GameObject;

class BaseInputModule : public Behaviour {
 public:
  // The event system on the same object.
  EventSystem* eventSystem() const;

  virtual void Process() = 0;
  // Whether the module wants to run this frame.
  virtual bool ShouldActivateModule() { return isActiveAndEnabled(); }
  virtual bool IsModuleSupported() { return true; }
  virtual void ActivateModule() {}
  virtual void DeactivateModule() {}
  virtual void UpdateModule() {}
  virtual bool IsPointerOverGameObject(int pointerId) const { return false; }

  static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
  static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
  // The nearest object that is both one of a's ancestors (or a) and one of b's.
  static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  BaseInputModule() = default;

  // Sends exit to what the pointer leaves and enter to what it enters, up to their common root.
  void HandlePointerExitAndEnter(PointerEventData& currentPointerData, GameObject* newEnterTarget);
  AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
  BaseEventData& GetBaseEventData();

  std::vector<RaycastResult> raycastResultCache_;

 private:
  std::unique_ptr<AxisEventData> axisEventData_;
  std::unique_ptr<BaseEventData> baseEventData_;
};

}  // namespace engine
