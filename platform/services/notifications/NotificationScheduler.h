#pragma once
// The device's local-notification scheduler: notifications shown to the user after a delay,
// even when the app is not running. One per running engine.

#include <memory>
#include <vector>

#include "services/notifications/NotificationRequest.h"
#include "services/notifications/ScheduledNotification.h"

namespace services {

class NotificationScheduler {
 public:
  virtual ~NotificationScheduler() = default;

  // Prepares the scheduler (the notification channel). Scheduling works without it too.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  // The notification's id (above 0), or -1 when the request is refused (a delay that is
  // negative or not a number).
  virtual int Schedule(const NotificationRequest& request) = 0;
  // Unknown ids do nothing.
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  // The notifications not yet due, in the order they were scheduled.
  virtual std::vector<ScheduledNotification> Pending() const = 0;

  // The running engine's scheduler: the local one unless another was installed.
  static NotificationScheduler& Current();
  static void Install(std::unique_ptr<NotificationScheduler> scheduler);
};

}  // namespace services
