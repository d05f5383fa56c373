#pragma once
// The local-notification scheduler on this machine. What it holds is kept in
// "notifications.json" in the data folder, so scheduled notifications outlive the run as
// they would on a device, and every hand-over is recorded in the outbox
// ("notification.init", "notification.schedule", "notification.cancel",
// "notification.cancelAll"). Nothing is shown: a notification whose time has come on the
// device clock counts as delivered and is no longer pending.
//
// A damaged store file is moved aside (".corrupt") with a warning and the scheduler starts
// empty; ids keep growing across runs.

#include <filesystem>
#include <vector>

#include "services/notifications/NotificationScheduler.h"

namespace engine {
class Engine;
}

namespace services {

class LocalNotificationScheduler : public NotificationScheduler {
 public:
  static constexpr const char* kStoreFile = "notifications.json";

  LocalNotificationScheduler();

  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  int Schedule(const NotificationRequest& request) override;
  void Cancel(int id) override;
  void CancelAll() override;
  std::vector<ScheduledNotification> Pending() const override;

  const std::filesystem::path& storeFile() const { return file_; }

  // The running engine's local scheduler; installs a fresh one when another kind is installed.
  static LocalNotificationScheduler& Current();

 private:
  void Load();
  void Save();
  void DropDelivered();
  int64_t Now() const;

  engine::Engine* engine_ = nullptr;
  std::filesystem::path file_;
  bool initialized_ = false;
  int nextId_ = 1;
  std::vector<ScheduledNotification> scheduled_;
};

}  // namespace services
