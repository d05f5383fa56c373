/*
 * Rounds and formats numbers for display in two independent ways. Round works in binary on the
 * scaled value, while Format works on decimal text, so its rounding follows the printed digits and
 * not the binary remainder.
 */
#include "framework/vr/OverlayNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Zentor {

namespace {

// 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3, which is odd, so the result is -2.
double RoundHalfEven(double v) {
  const double f = std::floor(v);
  const double diff = v - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

}  // namespace

double OverlayNumber::Round(double value, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 15) return value;
  // Doubles this large have no fractional part, so there is nothing to round.
  if (std::fabs(value) >= 1e16) return value;
  const double power = std::pow(10.0, decimals);
  return RoundHalfEven(value * power) / power;
}

std::string OverlayNumber::Format(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

  // 15 significant digits: d.dddddddddddddde±x.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.14e", value);
  const bool negative = buf[0] == '-';
  const char* p = buf + (negative ? 1 : 0);
  std::string digits(1, p[0]);
  // Skips the leading digit, already taken, and the decimal point.
  p += 2;
  while (*p && *p != 'e') digits.push_back(*p++);
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

  // Digit i weighs 10^(exponent - i); keep those weighing at least 10^-3, round on the next.
  const int keep = exponent + 4;
  std::string thousandths;  // the value in thousandths, as decimal digits
  bool roundUp = false;
  if (keep <= 0) {
    // With keep at 0 the first digit weighs 10^-4 and can still round up to 0.001; anything
    // smaller ends as zero.
    roundUp = keep == 0 && digits[0] >= '5';
  } else if (keep >= static_cast<int>(digits.size())) {
    thousandths = digits + std::string(keep - digits.size(), '0');
  } else {
    thousandths = digits.substr(0, keep);
    roundUp = digits[keep] >= '5';
  }
  if (thousandths.empty()) thousandths = "0";
  if (roundUp) {
    // Carries through trailing nines: 9.9996 is kept as "9999", turns into "0000" and gets a
    // leading 1, giving "10.000".
    int i = static_cast<int>(thousandths.size()) - 1;
    while (i >= 0 && thousandths[i] == '9') thousandths[i--] = '0';
    if (i >= 0)
      ++thousandths[i];
    else
      thousandths.insert(thousandths.begin(), '1');
  }
  while (thousandths.size() < 4) thousandths.insert(thousandths.begin(), '0');
  while (thousandths.size() > 4 && thousandths[0] == '0') thousandths.erase(thousandths.begin());

  const std::string whole = thousandths.substr(0, thousandths.size() - 3);
  const std::string fraction = thousandths.substr(thousandths.size() - 3);
  // Tested after rounding, so -0.0004 shows as "0.000".
  const bool zero = thousandths.find_first_not_of('0') == std::string::npos;
  return (negative && !zero ? "-" : "") + whole + "." + fraction;
}

}  // namespace Zentor
