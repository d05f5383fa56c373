#include "services/notifications/NotificationScheduler.h"

#include "engine/core/Engine.h"
#include "services/notifications/LocalNotificationScheduler.h"

namespace services {

namespace {
struct NotificationSchedulerSlot {
  std::unique_ptr<NotificationScheduler> scheduler;
};
}  // namespace

NotificationScheduler& NotificationScheduler::Current() {
  auto& slot = engine::Static<NotificationSchedulerSlot>();
  if (!slot.scheduler) slot.scheduler = std::make_unique<LocalNotificationScheduler>();
  return *slot.scheduler;
}

void NotificationScheduler::Install(std::unique_ptr<NotificationScheduler> scheduler) {
  engine::Static<NotificationSchedulerSlot>().scheduler = std::move(scheduler);
}

}  // namespace services
