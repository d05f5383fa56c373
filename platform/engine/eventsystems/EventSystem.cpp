/*
 * Keeps a list of enabled event systems whose front one is current, and lets that one drive input
 * each frame. Update ticks the modules gathered by UpdateModules, picks the one to run and lets it
 * process. A running module calls back into RaycastAll to learn what is under a pointer, and into
 * SetSelectedGameObject to move the selection, which sends its events through ExecuteEvents.
 */
#include "engine/eventsystems/EventSystem.h"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/eventsystems/BaseInputModule.h"
#include "engine/eventsystems/BaseRaycaster.h"
#include "engine/eventsystems/ExecuteEvents.h"
#include "engine/log/Log.h"
#include "engine/rendering/Camera.h"

namespace engine {

namespace {
struct EventSystems {
  std::vector<EventSystem*> items;
};
}  // namespace

BaseInputModule* BaseEventData::currentInputModule() const {
  return eventSystem_ ? eventSystem_->currentInputModule() : nullptr;
}

GameObject* BaseEventData::selectedObject() const {
  return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

// Passes this record along, so the deselect and select handlers receive the same data object that
// asked for the change.
void BaseEventData::SetSelectedObject(GameObject* go) {
  if (eventSystem_) eventSystem_->SetSelectedGameObject(go, this);
}

EventSystem* EventSystem::current() {
  if (!Engine::CurrentOrNull()) return nullptr;
  auto& items = Static<EventSystems>().items;
  return items.empty() ? nullptr : items.front();
}

void EventSystem::SetCurrent(EventSystem* system) {
  auto& items = Static<EventSystems>().items;
  auto it = std::find(items.begin(), items.end(), system);
  // A system that is not in the list, such as a disabled one or null, cannot become current.
  if (it == items.end()) return;
  items.erase(it);
  // The others keep their relative order: making C current in [A, B, C] gives [C, A, B].
  items.insert(items.begin(), system);
}

std::vector<EventSystem*> EventSystem::all() {
  if (!Engine::CurrentOrNull()) return {};
  return Static<EventSystems>().items;
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer) {
  // Deselect and select handlers run with the guard set, so a selection they try to make is
  // refused and the outer one completes.
  if (selectionGuard_) {
    Log::Error("Attempting to select " + (selected ? selected->name() : std::string("none")) +
               " while already selecting an object.");
    return;
  }
  selectionGuard_ = true;
  // Selecting the object that is already selected sends no events; the guard must still be dropped
  // on this early exit, or no later selection would work.
  if (selected == currentSelected_.get()) {
    selectionGuard_ = false;
    return;
  }
  BaseEventData fresh(this);
  BaseEventData& data = pointer ? *pointer : fresh;
  ExecuteEvents::Execute(currentSelected_.get(), data, ExecuteEvents::deselectHandler);
  // Stored between the two events: a deselect handler still reads the old object as current, a
  // select handler the new one.
  currentSelected_ = Ref<GameObject>(selected);
  // Clearing the selection leaves the last selected object as it was.
  if (selected) lastSelected_ = Ref<GameObject>(selected);
  ExecuteEvents::Execute(selected, data, ExecuteEvents::selectHandler);
  selectionGuard_ = false;
}

void EventSystem::UpdateModules() {
  modules_.clear();
  if (!gameObject()) return;
  for (BaseInputModule* m : gameObject()->GetComponents<BaseInputModule>())
    if (m->isActiveAndEnabled()) modules_.emplace_back(m);
}

bool EventSystem::RaycastComesFirst(const RaycastResult& a, const RaycastResult& b) {
  // Camera depth and the two priorities belong to the raycaster, so they can only tell hits of
  // different raycasters apart. Without two cameras of different depth the priorities decide: 5
  // comes before 2, however far away its hit is.
  if (a.module != b.module) {
    Camera* ca = a.module ? a.module->eventCamera() : nullptr;
    Camera* cb = b.module ? b.module->eventCamera() : nullptr;
    if (ca && cb && ca->depth != cb->depth) return ca->depth > cb->depth;
    const int sa = a.module ? a.module->sortOrderPriority() : INT_MIN;
    const int sb = b.module ? b.module->sortOrderPriority() : INT_MIN;
    if (sa != sb) return sa > sb;
    const int ra = a.module ? a.module->renderOrderPriority() : INT_MIN;
    const int rb = b.module ? b.module->renderOrderPriority() : INT_MIN;
    if (ra != rb) return ra > rb;
  }
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  // Depth is compared only within one raycaster; hits of two different ones go on to distance,
  // where the nearer wins.
  if (a.depth != b.depth && a.module == b.module) return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.index < b.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results.clear();
  for (BaseRaycaster* r : BaseRaycaster::all())
    if (r->isActiveAndEnabled()) r->Raycast(eventData, results);
  // The stable sort keeps full ties in the order the raycasters added them.
  std::stable_sort(results.begin(), results.end(), RaycastComesFirst);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  BaseInputModule* m = currentModule_.get();
  return m && m->IsPointerOverGameObject(pointerId);
}

void EventSystem::OnEnable() {
  // Appended at the end, so enabling another system does not take over from the current one.
  Static<EventSystems>().items.push_back(this);
  UpdateModules();
}

void EventSystem::OnDisable() {
  if (Engine::CurrentOrNull()) {
    auto& items = Static<EventSystems>().items;
    // Removing the front system makes the next in the list current.
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
  }
  if (BaseInputModule* m = currentModule_.get()) m->DeactivateModule();
  currentModule_.reset();
}

void EventSystem::ChangeEventModule(BaseInputModule* module) {
  if (currentModule_.get() == module) return;
  if (BaseInputModule* old = currentModule_.get()) old->DeactivateModule();
  if (module) module->ActivateModule();
  // Assigned after both callbacks, so currentInputModule() still returns the old module while they
  // run.
  currentModule_ = Ref<BaseInputModule>(module);
}

void EventSystem::Update() {
  if (current() != this) return;
  // A module may change the list while it is ticked (it enables or disables another).
  auto modules = modules_;
  for (auto& m : modules)
    if (BaseInputModule* module = m.get()) module->UpdateModule();

  bool changedModule = false;
  // The first willing module in component order wins, even over a later one that is active: with A
  // and B, B running, A takes over as soon as it wants to run.
  for (auto& m : modules) {
    BaseInputModule* module = m.get();
    if (!module || !module->isActiveAndEnabled()) continue;
    if (module->IsModuleSupported() && module->ShouldActivateModule()) {
      if (currentModule_.get() != module) {
        ChangeEventModule(module);
        changedModule = true;
      }
      break;
    }
  }
  // Nothing is active and no module asked to run, so the first enabled, supported one is taken
  // without asking ShouldActivateModule.
  if (!currentModule_) {
    for (auto& m : modules) {
      BaseInputModule* module = m.get();
      if (module && module->isActiveAndEnabled() && module->IsModuleSupported()) {
        ChangeEventModule(module);
        changedModule = true;
        break;
      }
    }
  }
  if (!changedModule)
    if (BaseInputModule* module = currentModule_.get()) module->Process();
}

// SetSelectedGameObject is overloaded, so the cast is needed to pick the one-argument form.
void EventSystem::DescribeType(TypeBuilder<EventSystem>& type) {
  type.Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
      .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
      .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
      .Field("currentSelectedGameObject", &EventSystem::currentSelected_)
      .Method("SetSelectedGameObject",
              static_cast<void (EventSystem::*)(GameObject*)>(&EventSystem::SetSelectedGameObject))
      .Method("UpdateModules", &EventSystem::UpdateModules)
      .Method("IsPointerOverGameObject", &EventSystem::IsPointerOverGameObject);
}

KIVRA_REGISTER_COMPONENT(EventSystem, engine::Behaviour) { EventSystem::DescribeType(type); }

}  // namespace engine
