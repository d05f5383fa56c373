#pragma once
// Text rules by ASCII letters only (the way identifiers, names, schemes, header names and
// filters are compared), so that no locale changes the answer: lower-casing, comparison
// ignoring case, trimming of ASCII white space and the character classes. Prefix and suffix
// tests are std::string_view's own starts_with and ends_with.

#include <string>
#include <string_view>

namespace engine {

class AsciiText {
 public:
  AsciiText() = delete;

  static constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
  static constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
  static std::string ToLower(std::string_view text);
  static std::string ToUpper(std::string_view text);
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
  static bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
  }

  // Space, tab, line feed, carriage return, form feed and vertical tab.
  static constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  }
  // Without the white space at both ends.
  static std::string_view Trim(std::string_view text);

  static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static constexpr bool IsLetterOrDigit(char c) { return IsLetter(c) || IsDigit(c); }
  static constexpr bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
  // 0 to 15, or -1 for a character that is not a hex digit.
  static constexpr int HexValue(char c) {
    return IsDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
  }
};

}  // namespace engine
