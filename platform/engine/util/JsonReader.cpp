/*
 * Scans the raw text for nesting depth first and parses it only if that passes, so the parser does
 * not meet text over the limit. Parser exceptions become an empty result.
 */
#include "engine/util/JsonReader.h"

namespace engine {

bool JsonReader::NestsDeeperThan(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string and brackets after it are still
      // ignored.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // The limit itself is allowed: with maxDepth 2, "[[" passes and "[[[" is refused at the
      // third bracket.
      if (++depth > maxDepth) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

std::optional<Json> JsonReader::Parse(std::string_view text, std::string* error, int maxDepth) {
  if (NestsDeeperThan(text, maxDepth)) {
    if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // The whole family: parse errors, and out_of_range for numbers too large for their type.
    if (error) *error = e.what();
  }
  return std::nullopt;
}

}  // namespace engine
