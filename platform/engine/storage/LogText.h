#pragma once
// Turns caller-supplied text (preference keys) into something safe to put on one log line.

#include <string>
#include <string_view>

namespace engine {

// The text in single quotes with control bytes, quotes and backslashes escaped, cut short
// (with "...") past a few hundred bytes. UTF-8 passes through.
std::string QuoteForLog(std::string_view text);

}  // namespace engine
