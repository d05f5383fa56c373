#pragma once
// Single-precision numbers as the JSON text the app's stored formats use: the shortest of 7
// significant digits, or 9 when 7 do not read back to the same float; scientific notation with
// an upper-case E, a sign and at least two exponent digits when the decimal exponent is below
// -4 or not below the precision (0.0001, but 1E-05 and 1E+10); ".0" after a whole number.
//   -1 -> "-1.0", 1.0f / 3 -> "0.333333343", 2.0f / 3 -> "0.6666667", 1e-5f -> "1E-05".
// A value that is not finite has no JSON text: it is written as `whenNotFinite`.

#include <string>
#include <string_view>

namespace engine {

std::string FloatText(float value, std::string_view whenNotFinite = "0.0");
// Appends to `out` without a temporary string.
void AppendFloatText(std::string& out, float value, std::string_view whenNotFinite = "0.0");

}  // namespace engine
