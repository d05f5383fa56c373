#pragma once
// One call the analytics platform received: an event (with its parameters, in the order
// given) or a user property. `problem` names what the real service would reject about it,
// when validation is on; the record is kept either way.

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/analytics/AnalyticsParameter.h"

namespace services {

struct AnalyticsRecord {
  enum class Kind { Event, UserProperty };

  Kind kind = Kind::Event;
  std::string name;
  std::vector<AnalyticsParameter> parameters;  // events
  std::string value;                           // user properties
  std::string problem;                         // "" when none was found (or validation is off)
  double time = 0;                             // the app's real time when it came

  bool isEvent() const { return kind == Kind::Event; }

  // The record as one JSON object (the form of its line in "analytics.jsonl"):
  //   {"time": 1.5, "kind": "event", "name": "zt_show_ad",
  //    "parameters": [{"name": "provider", "type": "text", "value": "max"}, ...]}
  //   {"time": 1.5, "kind": "userProperty", "name": "zt_buildprofile", "value": "kivra_googleplay"}
  engine::Json ToJson() const;
};

}  // namespace services
