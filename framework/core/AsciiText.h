#pragma once
// Case rules for names and filters, by ASCII letters only (the way identifiers, profile names
// and platform names are compared), so that no locale changes the answer.

#include <string>
#include <string_view>

namespace Zentor::Internal {

class AsciiText {
 public:
  AsciiText() = delete;

  static std::string ToLower(std::string_view text);
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
  static bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
  }
};

}  // namespace Zentor::Internal
