// The local-notification scheduler stand-in: ids, pending notifications by the device clock,
// the store in the data folder across launches, the outbox records, bad input and a damaged store.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "services/notifications/LocalNotificationScheduler.h"
#include "services/outbox/Outbox.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::LocalNotificationScheduler;
using services::NotificationRequest;

// Fills the fields the tests look at; the delay is in seconds from the moment of scheduling.
NotificationRequest Request(const std::string& title, double delay) {
  NotificationRequest r;
  r.title = title;
  r.text = title + " text";
  r.delaySeconds = delay;
  r.smallIcon = "bell";
  r.smallIconColor = "#FF0000";
  return r;
}

TEST(LocalNotificationSchedulerTest, SchedulesWithGrowingIdsAndKeepsThemAcrossLaunches) {
  EngineHarness h;
  auto& scheduler = LocalNotificationScheduler::Current();
  const int a = scheduler.Schedule(Request("A", 86400));
  const int b = scheduler.Schedule(Request("B", 60));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  const auto pending = scheduler.Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].request.title, "A");
  // The due time is the device clock plus the delay in milliseconds: 86400 s gives 86,400,000. The
  // exact comparison holds because no frame is stepped in between, so the virtual clock stands
  // still.
  EXPECT_EQ(pending[0].dueUtcMillis, h.engine().DeviceUtcMillis() + 86'400'000);
  EXPECT_EQ(pending[1].request.smallIconColor, "#FF0000");

  const auto scheduled = services::Outbox::Current().Entries("notification.schedule");
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0]["id"], 1);
  EXPECT_EQ(scheduled[0]["title"], "A");
  EXPECT_EQ(scheduled[0]["delay"], 86400.0);

  h.Relaunch();
  auto& again = LocalNotificationScheduler::Current();
  ASSERT_EQ(again.Pending().size(), 2u);
  // The id counter is kept with the store. Starting again at 1 would give the new notification the
  // id of one still pending.
  EXPECT_EQ(again.Schedule(Request("C", 5)), 3);
}

TEST(LocalNotificationSchedulerTest, DueNotificationsCountAsDeliveredAndCancelAllEmptiesTheStore) {
  EngineHarness h;
  auto& scheduler = LocalNotificationScheduler::Current();
  scheduler.Schedule(Request("soon", 1));
  const int later = scheduler.Schedule(Request("later", 3600));
  // Moving the device clock 2000 ms ahead passes the 1 s notification but not the one due in an
  // hour. No frame is needed: what is pending follows from the clock when asked.
  h.engine().SetDeviceClockOffset(2000);
  ASSERT_EQ(scheduler.Pending().size(), 1u);
  EXPECT_EQ(scheduler.Pending()[0].id, later);

  scheduler.CancelAll();
  EXPECT_TRUE(scheduler.Pending().empty());
  const auto cancels = services::Outbox::Current().Entries("notification.cancelAll");
  ASSERT_EQ(cancels.size(), 1u);
  // The record counts what was still pending, so the one already due is left out: 1, not 2.
  EXPECT_EQ(cancels[0]["pending"], 1);
  // The relaunch reads the store from disk and shows that the cancel emptied the file too, not
  // just the memory.
  h.Relaunch();
  EXPECT_TRUE(LocalNotificationScheduler::Current().Pending().empty());
}

TEST(LocalNotificationSchedulerTest, CancelByIdRemovesOnlyThatOne) {
  EngineHarness h;
  auto& scheduler = LocalNotificationScheduler::Current();
  const int a = scheduler.Schedule(Request("A", 100));
  const int b = scheduler.Schedule(Request("B", 100));
  scheduler.Cancel(a);
  // An unknown id leaves the pending list alone but is still recorded, hence two cancel entries
  // below.
  scheduler.Cancel(999);
  ASSERT_EQ(scheduler.Pending().size(), 1u);
  EXPECT_EQ(scheduler.Pending()[0].id, b);
  EXPECT_EQ(services::Outbox::Current().Entries("notification.cancel").size(), 2u);
}

TEST(LocalNotificationSchedulerTest, RefusesADelayThatIsNegativeOrNotANumber) {
  EngineHarness h;
  auto& scheduler = LocalNotificationScheduler::Current();
  EXPECT_EQ(scheduler.Schedule(Request("neg", -1)), -1);
  // NaN compares false with everything, so a plain "less than zero" check would let it through.
  EXPECT_EQ(scheduler.Schedule(Request("nan", std::nan(""))), -1);
  // 1e300 s is far more milliseconds than a 64-bit integer holds (about 9.2e18), yet the request
  // is accepted and stays pending instead of wrapping into the past.
  EXPECT_GT(scheduler.Schedule(Request("huge", 1e300)), 0);
  EXPECT_EQ(scheduler.Pending().size(), 1u);
  EXPECT_EQ(h.log().Count("refused a notification"), 2);
}

TEST(LocalNotificationSchedulerTest, ADamagedStoreIsMovedAsideAndTheSchedulerStartsEmpty) {
  EngineHarness h;
  const auto file = h.dataDir() / LocalNotificationScheduler::kStoreFile;
  {
    // The inner block closes the stream, so the text is on disk before the scheduler first reads
    // its store.
    std::ofstream out(file);
    // This is valid JSON, but the id is a string: a wrong shape counts as damage just as broken
    // text does.
    out << R"({"nextId": 4, "scheduled": [{"id": "x"}]})";
  }
  auto& scheduler = LocalNotificationScheduler::Current();
  EXPECT_TRUE(scheduler.Pending().empty());
  EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "notifications.json.corrupt"));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "is damaged"));
  // The stored nextId of 4 is dropped with the rest, so ids begin at 1 again.
  EXPECT_EQ(scheduler.Schedule(Request("A", 10)), 1);
}

}  // namespace
}  // namespace kivra::test
