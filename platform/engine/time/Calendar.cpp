/*
 * Converts UTC milliseconds to calendar fields with integer arithmetic alone, without the system's
 * time zone functions. The current times come from the engine, and local time is UTC shifted by
 * the engine's offset in minutes.
 */
#include "engine/time/Calendar.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  // Shifts day 0 to 0000-03-01, so years start in March and a leap day falls at the end. Day 0
  // gives era 4, yoe 369, doy 306 and mp 10, which is 1 January.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before, so they add one: 1969 becomes
  // 1970.
  y = static_cast<int>(yy + (m <= 2));
}

}  // namespace

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

DateTime Calendar::FromUtcMillis(int64_t ms, int offsetMinutes) {
  ms += static_cast<int64_t>(offsetMinutes) * 60000;
  // Rounds down for negative times too, keeping rest between 0 and 86399999. With ms 0 and an
  // offset of -60, days is -1 and rest 82800000, which is 23:00 on 1969-12-31.
  int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  int64_t rest = ms - days * 86400000;
  DateTime dt;
  CivilFromDays(days, dt.year, dt.month, dt.day);
  dt.hour = static_cast<int>(rest / 3600000);
  dt.minute = static_cast<int>(rest / 60000 % 60);
  dt.second = static_cast<int>(rest / 1000 % 60);
  dt.millisecond = static_cast<int>(rest % 1000);
  return dt;
}

int64_t Calendar::DeviceUtcMillis() { return Engine::Current().DeviceUtcMillis(); }
DateTime Calendar::DeviceUtcNow() { return FromUtcMillis(DeviceUtcMillis()); }
DateTime Calendar::DeviceLocalNow() { return FromUtcMillis(DeviceUtcMillis(), Engine::Current().localOffsetMinutes()); }
int64_t Calendar::ImmuneUtcMillis() { return Engine::Current().ImmuneUtcMillis(); }

}  // namespace engine
