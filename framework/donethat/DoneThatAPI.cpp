/*
 * Keeps a use counter per item in the preferences and derives from the counters which reminder to
 * leave pending. DoneThat raises a counter and, on request, runs GenerateNotification, which drops
 * the old reminder, walks the precedence table and passes the chosen item to
 * StoreNotificationPref; that records the item and sends the counters to analytics.
 */
#include "framework/donethat/DoneThatAPI.h"

#include <array>
#include <climits>
#include <cstdint>

#include "engine/storage/PlayerPrefs.h"
#include "engine/util/AsciiText.h"
#include "framework/core/IAnalyticsService.h"
#include "framework/core/ZtApi.h"
#include "framework/notifications/Notifications.h"
#include "framework/settings/ztSettings.h"

namespace Zentor {

namespace {

struct Reminder {
  const char* item;
  const char* title;
  const char* text;
};

// In order of precedence: the first item not done yet is the one reminded of.
constexpr std::array<Reminder, 5> kReminders{{
    {DoneThatAPI::DONE_TRXCREATE, "Torrix", "Create your own roller coaster now!"},
    {DoneThatAPI::DONE_TRXVIEW, "Check new rides", "Have a look at some rides created by other users."},
    {DoneThatAPI::DONE_3DSTEEL, "Zuvov Azerez", "You haven't seen this awesome ride yet!"},
    {DoneThatAPI::DONE_3DMUSIC, "Vuzez Urudur Evodeze", "You haven't seen this musical ride yet!"},
    {DoneThatAPI::DONE_3DFANTASY, "Zarariz Ezev", "An exclusive ride you haven't seen yet!"},
}};

}  // namespace

void DoneThatAPI::DoneThat(const std::string& item, bool genNoties) {
  const int count = GetDoneCount(item);
  // The counter stops at INT_MAX, because adding one there would overflow a signed int.
  engine::PlayerPrefs::SetInt(item, count == INT_MAX ? INT_MAX : count + 1);
  engine::PlayerPrefs::Save();
  // Must follow the store above, so that the item just done is passed over: with trxview at 0,
  // doing trxcreate for the first time moves the reminder on to trxview.
  if (genNoties) GenerateNotification();
}

int DoneThatAPI::GetDoneCount(const std::string& item) { return engine::PlayerPrefs::GetInt(item, 0); }

bool DoneThatAPI::IsDone(const std::string& item) { return GetDoneCount(item) > 0; }

void DoneThatAPI::GenerateNotification() {
  Notifications::CancelAllNotifications();
  ClearNotificationPref();
  const bool remindersOn = engine::AsciiText::EqualsIgnoreCase(
      ZT::Settings::API::ztSettings::GetVariable(kRemindersSetting, "true"), "true");
  for (const Reminder& r : kReminders) {
    if (GetDoneCount(r.item) != 0) continue;
    // With reminders off only the scheduling is left out; the item is still stored and reported.
    if (remindersOn) Notifications::ScheduleNotification(UPDATETIME, r.title, r.text);
    StoreNotificationPref(r.item);
    return;
  }
  // Reached when no table item has a zero count. The empty item takes the same path, so analytics
  // still gets the latest counters.
  StoreNotificationPref("");
}

void DoneThatAPI::StoreNotificationPref(const std::string& item) {
  engine::PlayerPrefs::SetString(kNotificationKey, item);
  engine::PlayerPrefs::Save();
  SetTrackStats(item);
}

// Writes the key directly instead of calling StoreNotificationPref, so this in-between state is
// not reported to analytics.
void DoneThatAPI::ClearNotificationPref() {
  engine::PlayerPrefs::SetString(kNotificationKey, "");
  engine::PlayerPrefs::Save();
}

void DoneThatAPI::SetTrackStats(const std::string& notDoneTip) {
  IAnalyticsService* analytics = ZtApi::Analytics();
  if (!analytics) return;
  auto count = [](const char* item) { return std::to_string(GetDoneCount(item)); };
  // Summed in 64 bits, since each counter can reach INT_MAX and the sum of three would not fit an
  // int.
  const int64_t rides3d =
      static_cast<int64_t>(GetDoneCount(DONE_3DSTEEL)) + GetDoneCount(DONE_3DMUSIC) + GetDoneCount(DONE_3DFANTASY);
  analytics->TrackUserProperty("Done_trxtab", count(DONE_VISIT_TRX_TAB));
  analytics->TrackUserProperty("Done_videotab", count(DONE_VISIT_VIDEO_TAB));
  analytics->TrackUserProperty("Done_trxview", count(DONE_TRXVIEW));
  analytics->TrackUserProperty("Done_trxcreate", count(DONE_TRXCREATE));
  analytics->TrackUserProperty("Done_videoride", count(DONE_VIDEDORIDE));
  analytics->TrackUserProperty("Done_3dride", std::to_string(rides3d));
  analytics->TrackUserProperty("NotDone_Tip", notDoneTip);
}

}  // namespace Zentor
