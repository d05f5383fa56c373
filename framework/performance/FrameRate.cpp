#include "framework/performance/FrameRate.h"

#include <algorithm>
#include <cmath>

#include "framework/core/SettingsNumber.h"

namespace Zentor {

namespace {

// Far above the error of summing a check's frame times, far below a real difference in rate.
constexpr double kRelativeTolerance = 1e-9;

double SnapToWhole(double rate) {
  const double whole = std::round(rate);
  return std::fabs(rate - whole) <= kRelativeTolerance * std::max(1.0, std::fabs(rate)) ? whole : rate;
}

}  // namespace

double FrameRate::Average(int64_t frames, double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return 0.0;
  return SnapToWhole(static_cast<double>(frames) / seconds);
}

int FrameRate::Truncated(double rate) {
  return Internal::SettingsNumber::SaturatingInt(std::isfinite(rate) ? SnapToWhole(rate) : rate);
}

}  // namespace Zentor
