#pragma once
// The event list of a scroll view: code listeners receive the normalised scroll position as a
// Vector2. Scene calls cannot take a vector: they get their fixed argument, and one marked
// dynamic gets nothing.

#include <functional>
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/messaging/EventList.h"

namespace engine {

class ScrollRectEvent : public EventList {
 public:
  using EventList::AddListener;
  int AddListener(std::function<void(Vector2)> listener) {
    return EventList::AddListener(Listener([slot = slot_, l = std::move(listener)](const Value&) { l(*slot); }));
  }

  void Invoke(const Vector2& position) const {
    // The slot is shared with the listeners; a listener that scrolls again raises a nested
    // event, after which the outer one goes on with its own position.
    const Vector2 outer = *slot_;
    *slot_ = position;
    EventList::Invoke(Value());
    *slot_ = outer;
  }

 private:
  std::shared_ptr<Vector2> slot_ = std::make_shared<Vector2>();
};

}  // namespace engine
