#pragma once
// A notification the scheduler holds: the request, its id and when it is due (device clock,
// milliseconds since 1970-01-01 UTC).

#include <cstdint>

#include "engine/core/Json.h"
#include "services/notifications/NotificationRequest.h"

namespace services {

struct ScheduledNotification {
  int id = 0;
  NotificationRequest request;
  int64_t dueUtcMillis = 0;

  engine::Json ToJson() const;
  // False when the value is not a well-formed record.
  static bool FromJson(const engine::Json& j, ScheduledNotification& out);
};

}  // namespace services
