#pragma once
// The framework's local notifications, on its "[notifications]" object: a small facade over
// the device's local-notification scheduler. It initialises at "SystemInit" when the build
// profile asks for it (`initNotificationsOnStart`), otherwise on first use. Notifications
// carry the app icon and the small icon "bell" coloured red, and are not silent.

#include <string>

#include "engine/core/Behaviour.h"
#include "framework/core/SystemInitRecord.h"

namespace Zentor {

class Settings;

class Notifications : public engine::Behaviour {
 public:
  static constexpr const char* kSmallIcon = "bell";
  static constexpr const char* kSmallIconColor = "#FF0000";
  static constexpr const char* kLargeIcon = "app_icon";

  // Message from the framework object, with its settings object.
  void SystemInit(Settings* settings);

  static void Initialize();
  static bool IsInitialized();

  // Shows the notification after `seconds`; its id, or -1 when the scheduler refused it.
  static int ScheduleNotification(float seconds, const std::string& title, const std::string& text);
  static void CancelAllNotifications();
  static void CancelNotification(int id);

  const SystemInitRecord& systemInit() const { return systemInit_; }

 private:
  SystemInitRecord systemInit_;
};

}  // namespace Zentor
