/*
 * Static calls forward to the current device scheduler, with one process-wide flag that tells
 * whether it was initialised through here. Scheduling and both ways of cancelling test that flag
 * first, so callers need no set-up call of their own. The component itself only takes the start-up
 * message.
 */
#include "framework/notifications/Notifications.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "framework/settings/Settings.h"
#include "services/notifications/NotificationScheduler.h"

namespace Zentor {

namespace {
struct NotificationsState {
  bool initialized = false;
};
NotificationsState& State() { return engine::Static<NotificationsState>(); }
services::NotificationScheduler& Scheduler() { return services::NotificationScheduler::Current(); }
}  // namespace

void Notifications::SystemInit(Settings* settings) {
  systemInit_.Record(gameObject(), settings);
  // Missing settings or a missing profile count as not asking for early initialisation; the first
  // schedule or cancel call then does it.
  if (BuildProfile* profile = settings ? settings->BuildProfile() : nullptr;
      profile && profile->initNotificationsOnStart)
    Initialize();
}

// There is no guard here: calling it again initialises the scheduler again, which is why the other
// methods test the flag first.
void Notifications::Initialize() {
  Scheduler().Initialize();
  State().initialized = true;
}

bool Notifications::IsInitialized() { return State().initialized; }

int Notifications::ScheduleNotification(float seconds, const std::string& title, const std::string& text) {
  if (!IsInitialized()) Initialize();
  services::NotificationRequest request;
  request.title = title;
  request.text = text;
  request.delaySeconds = seconds;
  request.smallIcon = kSmallIcon;
  request.smallIconColor = kSmallIconColor;
  request.largeIcon = kLargeIcon;
  request.silent = false;
  // The caller must keep this id to cancel this one notification later.
  return Scheduler().Schedule(request);
}

void Notifications::CancelAllNotifications() {
  if (!IsInitialized()) Initialize();
  Scheduler().CancelAll();
}

void Notifications::CancelNotification(int id) {
  if (!IsInitialized()) Initialize();
  Scheduler().Cancel(id);
}

KIVRA_REGISTER_COMPONENT(Notifications, engine::Behaviour) { type.Method("SystemInit", &Notifications::SystemInit); }

}  // namespace Zentor
