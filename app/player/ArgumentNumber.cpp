/*
 * Converts between text and numbers with from_chars and to_chars, which ignore the process locale,
 * and refuses text that is not consumed to its end.
 */
#include "player/ArgumentNumber.h"

#include <charconv>
#include <cmath>

namespace kivra {

std::optional<double> ArgumentNumber::ParseDouble(std::string_view text) {
  // from_chars takes no leading '+'; a script writer may well write one.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Only one '+' is forgiven: "++5" still starts with a sign here and is refused.
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "1.5x" stops at the 'x', short of the end, and fails. The finite test is needed because
  // from_chars accepts "inf" and "nan".
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int64_t> ArgumentNumber::ParseInteger(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "5.0" stops at the '.', and 9223372036854775808 sets ec because it is one past the largest
  // int64_t.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ArgumentNumber::Format(double value) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

// A separate overload matters: a float widened to double would be printed with the digits needed
// to tell it from neighbouring doubles.
std::string ArgumentNumber::Format(float value) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

}  // namespace kivra
