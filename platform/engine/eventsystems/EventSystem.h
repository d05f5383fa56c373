#pragma once
// The UI's event system: which object is selected, which input module runs, and the raycast of
// a screen point through every raycaster (the graphic raycasters of the canvases, in the
// engine's sort order). Several may exist; the first one enabled is the current one and only
// it processes. Each frame it updates its modules, activates the first that wants to run (a
// frame in which the active module changes is not processed) and lets that module process.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/eventsystems/BaseEventData.h"
#include "engine/eventsystems/PointerEventData.h"
#include "engine/eventsystems/RaycastResult.h"

namespace engine {

class BaseInputModule;
class GameObject;
template <class T>
class TypeBuilder;

class EventSystem : public Behaviour {
 public:
  Ref<GameObject> firstSelectedGameObject;
  bool sendNavigationEvents = true;
  int pixelDragThreshold = 10;

  static EventSystem* current();
  static void SetCurrent(EventSystem* system);
  // Every enabled event system, the current one first.
  static std::vector<EventSystem*> all();

  GameObject* currentSelectedGameObject() const { return currentSelected_.get(); }
  GameObject* lastSelectedGameObject() const { return lastSelected_.get(); }
  bool alreadySelecting() const { return selectionGuard_; }
  // Deselects the old object and selects the new one (none clears), sending deselect and
  // select events with the given data (a fresh one when none is given).
  void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer);
  void SetSelectedGameObject(GameObject* selected) { SetSelectedGameObject(selected, nullptr); }

  BaseInputModule* currentInputModule() const { return currentModule_.get(); }
  const std::vector<Ref<BaseInputModule>>& modules() const { return modules_; }
  // Collects the enabled input modules on this object, in component order.
  void UpdateModules();

  // Every raycaster's hits under the pointer's position, best first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // The engine's order of two hits: true when a comes before b.
  static bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b);
  // Whether the pointer (any, when -1) is over a UI object.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void DescribeType(TypeBuilder<EventSystem>& type);

 private:
  void ChangeEventModule(BaseInputModule* module);

  Ref<GameObject> currentSelected_;
  Ref<GameObject> lastSelected_;
  bool selectionGuard_ = false;
  std::vector<Ref<BaseInputModule>> modules_;
  Ref<BaseInputModule> currentModule_;
};

}  // namespace engine
