#pragma once
// Counts, in the stored preferences, how often the user has done each of a few things, and
// keeps one reminder notification pending for the first of them not done yet, one day later.
// Each reschedule reports the counters to analytics as user properties ("Done_trxtab", ...,
// "Done_3dride" for the three 3D rides together, and "NotDone_Tip" for the pending reminder's
// item). Reminders are on unless the setting "localNotifications" is other than "true".

#include <string>

namespace Zentor {

class DoneThatAPI {
 public:
  DoneThatAPI() = delete;

  static constexpr const char* DONE_VISIT_TRX_TAB = "trxtab";
  static constexpr const char* DONE_VISIT_VIDEO_TAB = "videotab";
  static constexpr const char* DONE_TRXVIEW = "trxview";
  static constexpr const char* DONE_TRXCREATE = "trxcreate";
  static constexpr const char* DONE_VIDEDORIDE = "videoride";
  static constexpr const char* DONE_3DSTEEL = "3dsteelrunner";
  static constexpr const char* DONE_3DMUSIC = "3dmusic";
  static constexpr const char* DONE_3DFANTASY = "3dfantasy";

  // The reminder's delay in seconds (one day).
  static constexpr float UPDATETIME = 86400.0f;
  // The key of the item the pending reminder is about; "" when none is pending.
  static constexpr const char* kNotificationKey = "done.noti";
  static constexpr const char* kRemindersSetting = "localNotifications";

  // Adds one to the item's counter; with `genNoties`, reschedules the reminder.
  static void DoneThat(const std::string& item, bool genNoties);
  static int GetDoneCount(const std::string& item);
  static bool IsDone(const std::string& item);

  // Cancels every notification and schedules the reminder for the first item not done yet.
  static void GenerateNotification();
  // "done.noti" = item, then the user properties.
  static void StoreNotificationPref(const std::string& item);
  static void ClearNotificationPref();
  static void SetTrackStats(const std::string& notDoneTip);
};

}  // namespace Zentor
