/*
 * Turns settings text into numbers with std::from_chars, which ignores the locale, and clamps
 * doubles into the int range.
 */
#include "framework/core/SettingsNumber.h"
#include "engine/util/AsciiText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Zentor::Internal {

namespace {

// Removes a leading '+', which from_chars does not take; a "+-" stays invalid.
bool StripPlus(std::string_view& s) {
  if (s.empty() || s.front() != '+') return true;
  s.remove_prefix(1);
  // "+5" goes on as "5", while "+", "++5" and "+-5" are refused.
  return !s.empty() && s.front() != '-' && s.front() != '+';
}

}  // namespace

std::optional<int> SettingsNumber::ParseInt(std::string_view text) {
  std::string_view s = engine::AsciiText::Trim(text);
  if (s.empty() || !StripPlus(s)) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character it can't use, so "12px" yields 12 with end at 'p';
  // requiring the end of the text refuses it.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<float> SettingsNumber::ParseFloat(std::string_view text) {
  std::string_view s = engine::AsciiText::Trim(text);
  if (s.empty() || !StripPlus(s)) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", hence the finite check.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

int SettingsNumber::SaturatingInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
  // The range is tested before the cast, since casting an out-of-range double to int is undefined.
  if (value <= lo) return std::numeric_limits<int>::min();
  if (value >= hi) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace Zentor::Internal
