#pragma once
// Strict number reading for command-line values and script arguments: the whole text must be
// the number, in the C locale, and it must be finite.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kivra {

class ArgumentNumber {
 public:
  static std::optional<double> ParseDouble(std::string_view text);
  static std::optional<int64_t> ParseInteger(std::string_view text);
  // The shortest text that reads back as the same value: "0.5", "2", "1e+20".
  static std::string Format(double value);
  static std::string Format(float value);
};

}  // namespace kivra
