/*
 * Gives input modules their shared tools: picking a raycast hit, turning stick input into a
 * direction, and sending hover enter and exit events. Hover state lives in the PointerEventData
 * passed in, so the same object must be passed from one pointer update to the next. Event data for
 * navigation and general events is created once and reused.
 */
#include "engine/eventsystems/BaseInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/eventsystems/ExecuteEvents.h"

namespace engine {

// Looks on the module's own object, so the module has to sit beside its event system.
EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

void BaseInputModule::OnEnable() {
  if (EventSystem* es = eventSystem()) es->UpdateModules();
}

void BaseInputModule::OnDisable() {
  if (EventSystem* es = eventSystem()) es->UpdateModules();
}

// Takes the first hit that has an object, so the candidates' order decides the winner. Without
// one, the result is default-constructed.
RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
  for (const auto& c : candidates)
    if (c.gameObject) return c;
  return RaycastResult{};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
  // Compares squares to avoid a root: (0.3, 0.4) has 0.25, below 0.36 for a zone of 0.6, so no
  // move.
  if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
  // A diagonal with equal parts counts as vertical.
  if (std::fabs(x) > std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

// The nearest shared ancestor, which may be a or b itself.
GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
  if (!newEnterTarget || !data.pointerEnter) {
    // Iterates over a copy, because an exit handler could change the list.
    auto hovered = data.hovered;
    for (auto& h : hovered) ExecuteEvents::Execute(h.get(), data, ExecuteEvents::pointerExitHandler);
    data.hovered.clear();
    if (!newEnterTarget) {
      data.pointerEnter.reset();
      return;
    }
  }
  if (data.pointerEnter.get() == newEnterTarget) return;

  // Shared ancestors stay hovered and get no event. Moving from A to B, both under one panel,
  // exits A and enters B; the panel hears nothing. With no previous target this is null, so
  // entering runs up to the root.
  GameObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnterTarget);
  for (GameObject* go = data.pointerEnter.get(); go; go = go->parent()) {
    if (go == commonRoot) break;
    ExecuteEvents::Execute(go, data, ExecuteEvents::pointerExitHandler);
    auto& h = data.hovered;
    h.erase(std::remove_if(h.begin(), h.end(), [go](const Ref<GameObject>& r) { return r.get() == go; }), h.end());
  }
  // Set before the enter handlers run, so they see the new target.
  data.pointerEnter = Ref<GameObject>(newEnterTarget);
  for (GameObject* go = newEnterTarget; go && go != commonRoot; go = go->parent()) {
    ExecuteEvents::Execute(go, data, ExecuteEvents::pointerEnterHandler);
    data.hovered.emplace_back(go);
  }
}

// The next call overwrites the returned object, so don't keep the reference. Reset clears the used
// mark left by the previous event.
AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
  if (!axisEventData_) axisEventData_ = std::make_unique<AxisEventData>(eventSystem());
  axisEventData_->Reset();
  axisEventData_->moveVector = Vector2(x, y);
  axisEventData_->moveDir = DetermineMoveDirection(x, y, moveDeadZone);
  return *axisEventData_;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
  if (!baseEventData_) baseEventData_ = std::make_unique<BaseEventData>(eventSystem());
  baseEventData_->Reset();
  return *baseEventData_;
}

KIVRA_REGISTER_COMPONENT(BaseInputModule, engine::Behaviour) {}

}  // namespace engine
