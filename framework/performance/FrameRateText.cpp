/*
 * Turns a frame rate into display text and into a whole number. Fill takes its number from
 * OneDecimal, while RoundHalfEven works on its own and leaves the conversion to int to
 * SaturatingInt.
 */
#include "framework/performance/FrameRateText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/core/SettingsNumber.h"

namespace Zentor {

std::string FrameRateText::OneDecimal(double rate) {
  if (!std::isfinite(rate)) rate = 0;
  // Tenths, rounded half away from zero, as the engine's number format does.
  const double tenths = std::round(rate * 10.0);
  // The cast below is undefined beyond the range of int64_t, which ends near 9.22e18, so larger
  // values are written as a signed zero.
  if (!(std::fabs(tenths) < 9.0e18)) return rate < 0 ? "-0.0" : "0.0";
  const int64_t t = static_cast<int64_t>(tenths);
  const int64_t whole = (t < 0 ? -t : t) / 10;
  const int64_t tenth = (t < 0 ? -t : t) % 10;
  // The sign comes from the rounded tenths: -0.04 becomes 0 tenths and reads "0.0", without a
  // minus.
  return std::string(t < 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(tenth);
}

std::string FrameRateText::Fill(const std::string& format, double rate) {
  static const std::string kPlaceholder = "{value}";
  const std::string value = OneDecimal(rate);
  std::string out;
  size_t from = 0;
  for (size_t at = format.find(kPlaceholder); at != std::string::npos; at = format.find(kPlaceholder, from)) {
    out.append(format, from, at - from);
    out += value;
    from = at + kPlaceholder.size();
  }
  out.append(format, from, std::string::npos);
  return out;
}

int FrameRateText::RoundHalfEven(double rate) {
  if (!std::isfinite(rate)) return Internal::SettingsNumber::SaturatingInt(rate);
  // A half within the error of summed frame times counts as a half.
  const double below = std::floor(rate);
  const bool half = std::fabs(rate - below - 0.5) <= 1e-9 * std::max(1.0, std::fabs(rate));
  // 24.5 has the even 24 below it and gives 24; 25.5 has the odd 25 below it and gives 26.
  const double r = half ? (std::fmod(below, 2.0) == 0 ? below : below + 1) : std::round(rate);
  return Internal::SettingsNumber::SaturatingInt(r);
}

}  // namespace Zentor
