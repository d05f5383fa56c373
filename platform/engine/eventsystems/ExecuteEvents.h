#pragma once
// Delivers UI events to the components of an object that implement the event's interface:
//
//   ExecuteEvents::Execute(go, data, ExecuteEvents::pointerClickHandler);
//   GameObject* handler = ExecuteEvents::ExecuteHierarchy(go, data, ExecuteEvents::submitHandler);
//
// Only an active object receives events, and of its components only those that are enabled
// (behaviours) take part, as the engine sends them.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/eventsystems/AxisEventData.h"
#include "engine/eventsystems/EventHandlers.h"
#include "engine/eventsystems/PointerEventData.h"

namespace engine {

class ExecuteEvents {
 public:
  template <class H, class D, void (H::*Fn)(D&)>
  struct Function {
    using Handler = H;
    void operator()(H* h, BaseEventData& data) const { (h->*Fn)(static_cast<D&>(data)); }
  };

  static constexpr Function<IPointerEnterHandler, PointerEventData, &IPointerEnterHandler::OnPointerEnter>
      pointerEnterHandler{};
  static constexpr Function<IPointerExitHandler, PointerEventData, &IPointerExitHandler::OnPointerExit>
      pointerExitHandler{};
  static constexpr Function<IPointerDownHandler, PointerEventData, &IPointerDownHandler::OnPointerDown>
      pointerDownHandler{};
  static constexpr Function<IPointerUpHandler, PointerEventData, &IPointerUpHandler::OnPointerUp> pointerUpHandler{};
  static constexpr Function<IPointerClickHandler, PointerEventData, &IPointerClickHandler::OnPointerClick>
      pointerClickHandler{};
  static constexpr Function<ISubmitHandler, BaseEventData, &ISubmitHandler::OnSubmit> submitHandler{};
  static constexpr Function<ICancelHandler, BaseEventData, &ICancelHandler::OnCancel> cancelHandler{};
  static constexpr Function<ISelectHandler, BaseEventData, &ISelectHandler::OnSelect> selectHandler{};
  static constexpr Function<IDeselectHandler, BaseEventData, &IDeselectHandler::OnDeselect> deselectHandler{};
  static constexpr Function<IMoveHandler, AxisEventData, &IMoveHandler::OnMove> moveHandler{};
  static constexpr Function<IUpdateSelectedHandler, BaseEventData, &IUpdateSelectedHandler::OnUpdateSelected>
      updateSelectedHandler{};

  // The object's components that would receive an event of handler type H.
  template <class H>
  static std::vector<H*> Handlers(const GameObject* target) {
    std::vector<H*> out;
    if (!target || !target->activeInHierarchy()) return out;
    for (const auto& c : target->components()) {
      H* h = dynamic_cast<H*>(c.get());
      if (!h) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
      out.push_back(h);
    }
    return out;
  }

  // Calls the handlers of the object; true when there was at least one.
  template <class F>
  static bool Execute(GameObject* target, BaseEventData& data, F functor) {
    auto handlers = Handlers<typename F::Handler>(target);
    for (auto* h : handlers) functor(h, data);
    return !handlers.empty();
  }

  template <class H>
  static bool CanHandleEvent(const GameObject* go) {
    return !Handlers<H>(go).empty();
  }

  // The object or its nearest ancestor with a handler of type H; none when there is none.
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* go = root; go; go = go->parent())
      if (CanHandleEvent<H>(go)) return go;
    return nullptr;
  }

  // Sends the event to the first object up from root that handles it, and returns that object.
  template <class F>
  static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data, F functor) {
    for (GameObject* go = root; go; go = go->parent())
      if (Execute(go, data, functor)) return go;
    return nullptr;
  }
};

}  // namespace engine
