/*
 * Gives access to the engine's scheduler through one slot for the interface type; the local
 * scheduler is created by the factory unless another was installed.
 */
#include "services/notifications/NotificationScheduler.h"

#include "services/ServiceSlot.h"
#include "services/notifications/LocalNotificationScheduler.h"

namespace services {

NotificationScheduler& NotificationScheduler::Current() {
  return ServiceSlot<NotificationScheduler>::Get([] { return std::make_unique<LocalNotificationScheduler>(); });
}

void NotificationScheduler::Install(std::unique_ptr<NotificationScheduler> scheduler) {
  ServiceSlot<NotificationScheduler>::Install(std::move(scheduler));
}

}  // namespace services
