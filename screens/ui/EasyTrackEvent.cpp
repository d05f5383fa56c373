/*
 * Sends an analytics event by name, either from Start when scene data asks for it or through the
 * registered method.
 */
#include "screens/ui/EasyTrackEvent.h"

#include <utility>

#include "engine/core/Reflect.h"
#include "monetization/analytics/Analytics.h"

void EasyTrackEvent::Start() {
  // The default action None sends nothing, and neither does an empty name.
  if (actionAtStart == EventAction::TrackEvent && !eventName.empty()) TrackEvent(eventName);
}

void EasyTrackEvent::TrackEvent(std::string eventN) { Zentor::Analytics::TrackEvent(std::move(eventN)); }

KIVRA_REGISTER_COMPONENT(EasyTrackEvent, engine::Behaviour) {
  type.Field("actionAtStart", &EasyTrackEvent::actionAtStart)
      .Field("eventName", &EasyTrackEvent::eventName)
      .Method("TrackEvent", &EasyTrackEvent::TrackEvent);
}
