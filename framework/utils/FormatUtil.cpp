/*
 * Builds display strings by hand from integer parts, without consulting the locale.
 */
#include "framework/utils/FormatUtil.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Zentor {

std::string FormatUtil::FormatNumber(int value) {
  // Widened first because the smallest int, -2147483648, has no positive counterpart in 32 bits.
  const int64_t wide = value;
  const std::string digits = std::to_string(wide < 0 ? -wide : wide);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (wide < 0) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits remains: for 1234567 that is before indexes 1
    // and 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string FormatUtil::FormatTime(double seconds) {
  // Beyond this the days part is all that grows; the parts shown stay exact.
  constexpr double kLimit = 9.0e15;
  if (!(seconds > 0)) seconds = 0;
  // Dropping whole days leaves the time of day unchanged and keeps the value within int64_t range
  // for the cast.
  if (seconds > kLimit) seconds = std::fmod(seconds, 86400.0);
  const int64_t total = static_cast<int64_t>(seconds);
  const int hours = static_cast<int>((total / 3600) % 24);
  const int minutes = static_cast<int>((total / 60) % 60);
  const int secs = static_cast<int>(total % 60);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", hours, minutes, secs);
  return buffer;
}

}  // namespace Zentor
