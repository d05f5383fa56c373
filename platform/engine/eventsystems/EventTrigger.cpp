#include "engine/eventsystems/EventTrigger.h"

#include "engine/core/Reflect.h"

namespace engine {

void EventTrigger::Run(EventTriggerType id) const {
  // A call may change the list; run what was there when the event came.
  std::vector<const EventList*> lists;
  for (const Entry& e : triggers)
    if (e.eventID == id) lists.push_back(&e.callback);
  for (const EventList* l : lists) l->Invoke();
}

void EventTrigger::DescribeType(TypeBuilder<EventTrigger>& type) { type.Field("triggers", &EventTrigger::triggers); }

KIVRA_REGISTER_COMPONENT(EventTrigger, engine::Behaviour) { EventTrigger::DescribeType(type); }

}  // namespace engine
