#pragma once
// How the frame-rate readouts are written: a rate with one decimal ("25.0"), put in place of
// "{value}" in a display format ("{value} FPS"), and the rate rounded to a whole number with
// halves going to the even neighbour. Rates that are not finite read as 0.

#include <string>

namespace Zentor {

class FrameRateText {
 public:
  FrameRateText() = delete;

  static std::string OneDecimal(double rate);
  // Every "{value}" of the format replaced by the rate with one decimal.
  static std::string Fill(const std::string& format, double rate);
  static int RoundHalfEven(double rate);
};

}  // namespace Zentor
