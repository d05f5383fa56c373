#pragma once
// Calendar clocks. The device clock is the one the user can change (tests set an offset);
// the immune clock is monotonic and unaffected by changes to the device time.

#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  // "yyyy-MM-dd HH:mm:ss"
  std::string ToString() const;
};

class Calendar {
 public:
  // Milliseconds since 1970-01-01 UTC by the device clock.
  static int64_t DeviceUtcMillis();
  static DateTime DeviceUtcNow();
  static DateTime DeviceLocalNow();
  // Milliseconds on the immune clock (its origin is the engine's start by the device clock,
  // without the user's later changes).
  static int64_t ImmuneUtcMillis();

  static DateTime FromUtcMillis(int64_t ms, int offsetMinutes = 0);
};

}  // namespace engine
