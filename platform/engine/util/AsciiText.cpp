/*
 * Applies the header's single-character rules to whole strings, byte by byte, so bytes outside
 * ASCII pass through unchanged.
 */
#include "engine/util/AsciiText.h"

namespace engine {

std::string AsciiText::ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLower(c);
  return out;
}

std::string AsciiText::ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpper(c);
  return out;
}

bool AsciiText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Folding case never changes the length, so different sizes cannot match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ToLower(a[i]) != ToLower(b[i])) return false;
  return true;
}

// Returns a view into the caller's text, which must outlive it; text of white space alone gives an
// empty view.
std::string_view AsciiText::Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace engine
