// The notifications facade: initialising at "SystemInit" when the profile asks, or on first use,
// and what a scheduled notification carries.

#include "framework/notifications/Notifications.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/settings/Settings.h"
#include "framework/utils/ServiceStage.h"
#include "services/notifications/LocalNotificationScheduler.h"
#include "services/outbox/Outbox.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Zentor::Notifications;

// Drives the notifications component on a bare game object and reads the outcome back from the
// local scheduler and the outbox. A test either sends SystemInit with the stage's settings object
// as its argument or goes straight to the static calls. No frame is stepped in between, so each
// effect must be there when the call returns. Members are built in declaration order, so the
// harness exists before the stage and is destroyed after it.
class NotificationsTest : public ::testing::Test {
 protected:
  Notifications* CreateService() {
    auto* go = engine::GameObject::Create("[notifications]");
    auto* n = go->AddComponent<Notifications>();
    go->SendMessage("SystemInit", engine::Value(static_cast<engine::Object*>(stage.settings())));
    return n;
  }
  static services::LocalNotificationScheduler& Scheduler() { return services::LocalNotificationScheduler::Current(); }

  EngineHarness h;
  ServiceStage stage;
};

TEST_F(NotificationsTest, InitialisesAtSystemInitOnlyWhenTheProfileAsks) {
  Notifications* service = CreateService();
  EXPECT_EQ(service->systemInit().count, 1);
  EXPECT_FALSE(Notifications::IsInitialized());
  EXPECT_FALSE(Scheduler().IsInitialized());

  // The second half needs a fresh launch, as the flag has to be on the profile before SystemInit
  // is sent; the expectations follow the message directly.
  h.Relaunch();
  ServiceStage again;
  again.profile()->initNotificationsOnStart = true;
  auto* go = engine::GameObject::Create("[notifications]");
  go->AddComponent<Notifications>();
  go->SendMessage("SystemInit", engine::Value(static_cast<engine::Object*>(again.settings())));
  EXPECT_TRUE(Notifications::IsInitialized());
  EXPECT_EQ(services::Outbox::Current().Entries("notification.init").size(), 1u);
}

TEST_F(NotificationsTest, SchedulingInitialisesFirstAndSendsTheAppsLook) {
  // No component is created and no SystemInit sent here, so the scheduling call itself has to
  // bring about the initialisation.
  const int id = Notifications::ScheduleNotification(60.0f, "Title", "Text");
  EXPECT_TRUE(Notifications::IsInitialized());
  EXPECT_GT(id, 0);
  const auto pending = Scheduler().Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, id);
  EXPECT_EQ(pending[0].request.title, "Title");
  EXPECT_EQ(pending[0].request.text, "Text");
  EXPECT_EQ(pending[0].request.smallIcon, "bell");
  EXPECT_EQ(pending[0].request.smallIconColor, "#FF0000");
  EXPECT_EQ(pending[0].request.largeIcon, "app_icon");
  EXPECT_FALSE(pending[0].request.silent);

  const int other = Notifications::ScheduleNotification(120.0f, "Other", "Text");
  Notifications::CancelNotification(id);
  ASSERT_EQ(Scheduler().Pending().size(), 1u);
  EXPECT_EQ(Scheduler().Pending()[0].id, other);
  Notifications::CancelAllNotifications();
  EXPECT_TRUE(Scheduler().Pending().empty());
  // A negative delay is refused with -1, which cannot be mistaken for an id because real ids are
  // above zero.
  EXPECT_EQ(Notifications::ScheduleNotification(-5.0f, "Bad", "delay"), -1);
}

}  // namespace
}  // namespace kivra::test
