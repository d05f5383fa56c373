#pragma once
// Frame rates from counted frames and their summed durations. Summed frame times carry rounding
// errors (100 frames of 1/25 s add up to 4.000000000000003 s), so a rate within a billionth of
// a whole number is that number: a steady N frames a second measures exactly N, and its
// truncation and rounding give N too.

#include <cstdint>

namespace Zentor {

class FrameRate {
 public:
  FrameRate() = delete;

  // frames / seconds; 0 when no time has passed or the time is not finite.
  static double Average(int64_t frames, double seconds);
  // The rate truncated toward zero ("performance_fps"); NaN gives 0.
  static int Truncated(double rate);
};

}  // namespace Zentor
