/*
 * Checks names and values against the analytics limits and returns the first problem as text, or
 * an empty string. Both public checks pass names through CheckName before they look at values.
 */
#include "services/analytics/AnalyticsNameRules.h"
#include "engine/util/AsciiText.h"

#include <array>

namespace services {

namespace {

using engine::AsciiText;

constexpr std::array<std::string_view, 3> kReservedPrefixes{"firebase_", "google_", "ga_"};

}  // namespace

std::string AnalyticsNameRules::CheckName(std::string_view what, std::string_view name, size_t maxLength) {
  // Quotes at most 64 characters, so an overlong name does not swell the message.
  const std::string label = std::string(what) + " name '" + std::string(name.substr(0, 64)) + "'";
  if (name.empty()) return std::string(what) + " name is empty";
  if (name.size() > maxLength) return label + " is longer than " + std::to_string(maxLength) + " characters";
  // Reads the first character, so the empty check must come earlier.
  if (!AsciiText::IsLetter(name.front())) return label + " does not start with a letter";
  for (char c : name)
    if (!AsciiText::IsLetter(c) && !AsciiText::IsDigit(c) && c != '_')
      return label + " holds a character other than letters, digits and '_'";
  // Compared case-sensitively and with the underscore: "ga_x" is flagged, "game" is not.
  for (auto prefix : kReservedPrefixes)
    if (name.starts_with(prefix)) return label + " starts with the reserved prefix '" + std::string(prefix) + "'";
  return "";
}

std::string AnalyticsNameRules::CheckEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  if (auto problem = CheckName("event", name, kMaxEventName); !problem.empty()) return problem;
  for (const auto& p : parameters) {
    if (auto problem = CheckName("parameter", p.name, kMaxParameterName); !problem.empty()) return problem;
    // Only texts have a limit; numbers pass. The limit counts bytes, so a character of several
    // UTF-8 bytes uses up more of it.
    if (const auto* text = std::get_if<std::string>(&p.value); text && text->size() > kMaxTextValue)
      return "parameter '" + p.name + "' has a text longer than " + std::to_string(kMaxTextValue) + " bytes";
  }
  return "";
}

std::string AnalyticsNameRules::CheckUserProperty(std::string_view name, std::string_view value) {
  if (auto problem = CheckName("user property", name, kMaxUserPropertyName); !problem.empty()) return problem;
  if (value.size() > kMaxUserPropertyValue)
    return "user property '" + std::string(name) + "' has a value longer than " +
           std::to_string(kMaxUserPropertyValue) + " bytes";
  return "";
}

}  // namespace services
