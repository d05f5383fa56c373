#pragma once
// The app-update facade's reading of the online settings file's version records, and the
// version-number rule.
//
// A version text becomes one number by reading it from its last character to its first with a
// group multiplier m and a digit weight w (both from 1): a digit d adds m * w * d and multiplies
// w by 10; '.' multiplies m by 1000 and sets w back to 1; other characters are skipped. So
// "1.2.3" is 1002003, "2.10" is 2010, and a group of more than three digits carries ("1.1000"
// equals "2.0"). The sum saturates at the 32-bit maximum, as does any text longer than
// kMaxVersionLength characters.
//
// CheckForUpdates downloads the online settings file anew (every "@@rnd@@" of the URL replaced
// by a random number) on the framework's routine host, polling once a second of real time, so a
// paused game (time scale 0) does not hold it. A request that has not ended after
// kCheckTimeoutSeconds is abandoned and reported as failed; the status and the store link are
// reset when each check begins, so a failed check never leaves the previous check's link.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/routines/Routine.h"

#include "framework/online/UpdateStatus.h"

namespace ZT::AppUpdates::API {

class ztAppUpdates {
 public:
  static constexpr std::size_t kMaxVersionLength = 64;
  static constexpr double kCheckTimeoutSeconds = 15.0;
  static constexpr const char* kNoConfiguration =
      "Version checking requires valid online settings configured in the BuildProfile";
  static constexpr const char* kLoadFailed = "Failed to load online version info";

  using CompletedCallback = std::function<void(UpdateStatus)>;
  using FailedCallback = std::function<void(const std::string&)>;

  ztAppUpdates() = delete;

  // Empty text does nothing; an invalid document logs a warning and does nothing; otherwise
  // each applicable version record in document order replaces the status and store link.
  static void ParseVersionInfo(const std::string& text);
  static int ConvertToNumericVersion(const std::string& text);

  // Starts a check on the framework's routine host; either callback may be absent. Nothing is
  // reported when there is no host or the host ends before the check does.
  static void CheckForUpdates(CompletedCallback checkCompleted, FailedCallback checkFailed);
  // Opens the store link of the last check outside the app, when there is one.
  static void OpenStorePage();

  static UpdateStatus latestUpdateStatus() { return GetStatus(); }
  // When the last check began: milliseconds since 1970-01-01 UTC by the device clock; 0: never.
  static int64_t lastCheck();

  static UpdateStatus GetStatus();
  static std::string GetStoreURL();

 private:
  static engine::Routine CheckRoutine(CompletedCallback checkCompleted, FailedCallback checkFailed);
};

}  // namespace ZT::AppUpdates::API
