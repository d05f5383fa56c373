#pragma once
// Numbers and durations as the screens show them, by one invariant (English) format whatever
// the device's language: 1234567 as "1,234,567"; 3725 s as "1:02:05".

#include <string>

namespace Zentor {

class FormatUtil {
 public:
  FormatUtil() = delete;

  // Thousands separated by ',', no decimals.
  static std::string FormatNumber(int value);
  // "h:mm:ss" of the duration's hours, minutes and seconds parts: whole days are dropped
  // (25 hours give "1:00:00") and fractions of a second cut off. A duration that is negative
  // or not a number reads as 0.
  static std::string FormatTime(double seconds);
};

}  // namespace Zentor
