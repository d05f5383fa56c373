/*
 * Builds a quoted, escaped copy of a text one byte at a time, so that a line break inside it
 * cannot split a log line.
 */
#include "engine/storage/LogText.h"

#include <cstdio>

namespace engine {

namespace {
constexpr std::size_t kMaxLoggedBytes = 200;
}

std::string QuoteForLog(std::string_view text) {
  std::string out = "'";
  // The limit counts input bytes; 200 control bytes grow to 800 characters.
  const std::size_t shown = text.size() > kMaxLoggedBytes ? kMaxLoggedBytes : text.size();
  for (std::size_t i = 0; i < shown; ++i) {
    // Without the unsigned cast, UTF-8 bytes could be negative and get escaped.
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      case '\'': out += "\\'"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[5];
          std::snprintf(buf, sizeof buf, "\\x%02x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += "'";
  if (shown < text.size()) out += "...";
  return out;
}

}  // namespace engine
