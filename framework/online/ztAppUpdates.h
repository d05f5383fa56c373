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

#include <cstddef>
#include <functional>
#include <string>

#include "framework/online/UpdateStatus.h"

namespace ZT::AppUpdates::API {

class ztAppUpdates {
 public:
  static constexpr std::size_t kMaxVersionLength = 64;

  ztAppUpdates() = delete;

  // Empty text does nothing; an invalid document logs a warning and does nothing; otherwise
  // each applicable version record in document order replaces the status and store link.
  static void ParseVersionInfo(const std::string& text);
  static int ConvertToNumericVersion(const std::string& text);

  static constexpr const char* kNoOnlineSettings =
      "Version checking requires valid online settings configured in the BuildProfile";
  static constexpr const char* kCheckFailed = "Failed to load online version info";
  static constexpr double kCheckGiveUpSeconds = 15.0;

  // Downloads the online settings file anew (a routine on the framework's routine host) and
  // reads its version records: checkCompleted(status) when the download worked, else
  // checkFailed(text). Either callback may be absent. The download gives up after 15 s of real
  // time.
  static void CheckForUpdates(std::function<void(UpdateStatus)> checkCompleted,
                              std::function<void(const std::string&)> checkFailed);

  static UpdateStatus GetStatus();
  static std::string GetStoreURL();
};

}  // namespace ZT::AppUpdates::API
