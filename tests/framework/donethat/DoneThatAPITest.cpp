// Done-that counters and the one reminder notification: which reminder, its texts and delay,
// "done.noti", the user properties, and reminders switched off by the setting.

#include "framework/donethat/DoneThatAPI.h"

#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "framework/utils/ServiceStage.h"
#include "services/notifications/LocalNotificationScheduler.h"
#include "services/outbox/Outbox.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Zentor::DoneThatAPI;

// Drives DoneThatAPI through its static calls and reads the effects back from the stored
// preferences, the local notification scheduler, the outbox and the recorded user properties. The
// flag passed to DoneThat decides how far a call goes: false only raises the counter, while true
// also cancels the pending reminder, picks the next one and publishes the properties. Tests
// therefore build up counts with false and finish with one true call whose results they check.
class DoneThatAPITest : public ::testing::Test {
 protected:
  static std::vector<services::ScheduledNotification> Pending() {
    return services::LocalNotificationScheduler::Current().Pending();
  }
  static void Done(const char* item, int times = 1) {
    for (int i = 0; i < times; ++i) DoneThatAPI::DoneThat(item, false);
  }
  // The fallback text tells a key that was never written from an empty one, which is what is
  // stored when no reminder item is left.
  static std::string Reminder() { return engine::PlayerPrefs::GetString(DoneThatAPI::kNotificationKey, "<unset>"); }

  // Declared before the stage, so the engine exists when the stage is constructed and is destroyed
  // after it.
  EngineHarness h;
  ServiceStage stage;
};

TEST_F(DoneThatAPITest, CountsPerItemAndKeepsTheCountsAcrossLaunches) {
  EXPECT_FALSE(DoneThatAPI::IsDone("trxtab"));
  Done("trxtab", 2);
  Done("3dmusic");
  EXPECT_EQ(DoneThatAPI::GetDoneCount("trxtab"), 2);
  EXPECT_TRUE(DoneThatAPI::IsDone("3dmusic"));
  EXPECT_EQ(DoneThatAPI::GetDoneCount("videotab"), 0);
  EXPECT_TRUE(Pending().empty());  // nothing rescheduled without being asked
  h.Relaunch();
  EXPECT_EQ(DoneThatAPI::GetDoneCount("trxtab"), 2);
}

TEST_F(DoneThatAPITest, TheReminderIsForTheFirstItemNotDoneYet) {
  struct Case {
    std::vector<const char*> done;
    const char* item;
    const char* title;
    const char* text;
  };
  const std::vector<Case> cases = {
      {{}, "trxcreate", "Torrix", "Create your own roller coaster now!"},
      {{"trxcreate"}, "trxview", "Check new rides", "Have a look at some rides created by other users."},
      {{"trxcreate", "trxview"}, "3dsteelrunner", "Zuvov Azerez", "You haven't seen this awesome ride yet!"},
      {{"trxcreate", "trxview", "3dsteelrunner"},
       "3dmusic",
       "Vuzez Urudur Evodeze",
       "You haven't seen this musical ride yet!"},
      {{"trxcreate", "trxview", "3dsteelrunner", "3dmusic"},
       "3dfantasy",
       "Zarariz Ezev",
       "An exclusive ride you haven't seen yet!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Clears the counts of the previous case, so each case starts from exactly the items it lists.
    engine::PlayerPrefs::DeleteAll();
    for (const char* item : c.done) Done(item);
    // "videotab" is not a reminder item, so this call triggers the scheduling without changing
    // which item comes next.
    DoneThatAPI::DoneThat("videotab", true);
    const auto pending = Pending();
    // The reminder of the previous case is still pending before the call, so a size of one also
    // shows that it was replaced.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].request.title, c.title);
    EXPECT_EQ(pending[0].request.text, c.text);
    EXPECT_EQ(pending[0].request.delaySeconds, 86400.0);
    EXPECT_EQ(pending[0].request.smallIcon, "bell");
    EXPECT_EQ(pending[0].request.smallIconColor, "#FF0000");
    EXPECT_FALSE(pending[0].request.silent);
    EXPECT_EQ(Reminder(), c.item);
    EXPECT_EQ(ServiceStage::UserProperty("NotDone_Tip"), c.item);
  }
}

TEST_F(DoneThatAPITest, EachCountReschedulesTheOneReminderADayFromNow) {
  DoneThatAPI::DoneThat("videotab", true);
  const auto first = Pending();
  ASSERT_EQ(first.size(), 1u);
  h.StepSeconds(30);
  // Moves the device clock one hour ahead. The due time checked below must follow that clock; one
  // based on the 30 stepped seconds alone would be an hour off.
  h.engine().SetDeviceClockOffset(3'600'000);
  DoneThatAPI::DoneThat("videotab", true);
  const auto second = Pending();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0].id, first[0].id);
  EXPECT_EQ(second[0].request.title, "Torrix");
  EXPECT_EQ(second[0].dueUtcMillis, h.engine().DeviceUtcMillis() + 86'400'000);
  // One cancellation for each of the two calls, the first included, although nothing was pending
  // then.
  EXPECT_EQ(services::Outbox::Current().Entries("notification.cancelAll").size(), 2u);
}

TEST_F(DoneThatAPITest, TheUserPropertiesCarryTheCounters) {
  Done("trxtab", 3);
  Done("videotab");
  Done("trxview", 2);
  Done("videoride", 4);
  Done("3dsteelrunner", 1);
  Done("3dmusic", 2);
  Done("3dfantasy", 5);
  DoneThatAPI::DoneThat("trxcreate", true);
  EXPECT_EQ(ServiceStage::UserProperty("Done_trxtab"), "3");
  EXPECT_EQ(ServiceStage::UserProperty("Done_videotab"), "1");
  EXPECT_EQ(ServiceStage::UserProperty("Done_trxview"), "2");
  EXPECT_EQ(ServiceStage::UserProperty("Done_trxcreate"), "1");
  EXPECT_EQ(ServiceStage::UserProperty("Done_videoride"), "4");
  // The three 3D rides share one property that holds their sum: 1 for "3dsteelrunner", 2 for
  // "3dmusic" and 5 for "3dfantasy" make 8.
  EXPECT_EQ(ServiceStage::UserProperty("Done_3dride"), "8");
  // Every reminder item is done: nothing pending, no tip.
  EXPECT_TRUE(Pending().empty());
  EXPECT_EQ(Reminder(), "");
  EXPECT_EQ(ServiceStage::UserProperty("NotDone_Tip"), "");
}

TEST_F(DoneThatAPITest, RemindersOffStillCancelAndUpdateTheStateButScheduleNothing) {
  DoneThatAPI::DoneThat("trxtab", true);
  // A reminder must be pending first, or the empty list in the loop would not prove the
  // cancellation.
  ASSERT_EQ(Pending().size(), 1u);
  // "yes" belongs to the values that switch reminders off; it is not read as true.
  for (const char* value : {"false", "no", "0", "yes"}) {
    SCOPED_TRACE(value);
    stage.SetVariable("localNotifications", value);
    DoneThatAPI::DoneThat("trxcreate", true);
    EXPECT_TRUE(Pending().empty());
    // "trxcreate" is done from the first round on, so "trxview" stays the next item however often
    // the loop counts it again.
    EXPECT_EQ(Reminder(), "trxview");
    EXPECT_EQ(ServiceStage::UserProperty("NotDone_Tip"), "trxview");
  }
  stage.SetVariable("localNotifications", "TRUE");
  DoneThatAPI::DoneThat("videotab", true);
  EXPECT_EQ(Pending().size(), 1u);
  stage.SetVariable("localNotifications", "");  // empty counts as the default, on
  DoneThatAPI::DoneThat("videotab", true);
  EXPECT_EQ(Pending().size(), 1u);
}

TEST_F(DoneThatAPITest, WithoutAnalyticsReadyTheCountsAndTheReminderStillWork) {
  ServiceStage::SetAnalyticsReady(false);
  DoneThatAPI::DoneThat("trxcreate", true);
  EXPECT_EQ(Reminder(), "trxview");
  EXPECT_EQ(Pending().size(), 1u);
  // The user properties are dropped, but neither the stored reminder nor the scheduled one depends
  // on them.
  EXPECT_TRUE(ServiceStage::Records().empty());
}

}  // namespace
}  // namespace kivra::test
