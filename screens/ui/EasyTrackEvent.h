#pragma once
// Sends an analytics event named in scene data: once when it starts (with actionAtStart
// TrackEvent and a name), or whenever a button calls TrackEvent.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"

class EasyTrackEvent : public engine::Behaviour {
 public:
  enum class EventAction { None = 0, TrackEvent = 1 };

  EventAction actionAtStart = EventAction::None;
  std::string eventName;

  void TrackEvent(std::string eventN);
  void Start() override;
};

KIVRA_ENUM_NAMES(EasyTrackEvent::EventAction, {"None", EasyTrackEvent::EventAction::None},
                 {"TrackEvent", EasyTrackEvent::EventAction::TrackEvent})
