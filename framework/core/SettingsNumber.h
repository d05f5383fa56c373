#pragma once
// Numbers read from settings text, by one invariant rule everywhere: optional surrounding
// whitespace, an optional sign, digits ('.' as the decimal point, an exponent allowed for
// floats). Anything else, an overflow, or a float that is not finite reads as "not a number".
// And the one conversion of outside floats to ints: saturating, with NaN giving 0.

#include <optional>
#include <string_view>

namespace Zentor::Internal {

class SettingsNumber {
 public:
  SettingsNumber() = delete;

  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);

  // Truncates toward zero; NaN gives 0, values beyond the int range give its ends.
  static int SaturatingInt(double value);
};

}  // namespace Zentor::Internal
