#pragma once
// Numbers as the sensor overlay shows them, by the rules of the runtime the app was written
// for: rounding to a number of decimals halves to even, and the format "0.000" works on the
// value's 15 significant digits and rounds halves away from zero. Zero shows without a sign.

#include <string>

namespace Zentor {

class OverlayNumber {
 public:
  OverlayNumber() = delete;
  // Round half to even at `decimals` places (0..15).
  static double Round(double value, int decimals);
  // At least one integer digit and exactly three decimals: "0.125", "-12.000".
  static std::string Format(double value);
};

}  // namespace Zentor
