/*
 * Scans raw XML text for faults that a parsed tree no longer shows. Check makes two passes: the
 * first decodes all of it and tests each character, the second follows tags, quotes and element
 * depth to test references and stray text. XmlDocument calls it after the parser has accepted the
 * text, so matching tag names is left to the parser. An empty result means no fault; otherwise the
 * reason ends with a place from Position.
 */
#include "engine/xml/XmlTextCheck.h"
#include "engine/util/AsciiText.h"

#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

bool IsXmlChar(std::uint32_t c) {
  // Leaves out control characters below 0x20 other than tab, line feed and carriage return, as
  // well as surrogates, U+FFFE and U+FFFF.
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Decodes the UTF-8 sequence at `i`; returns its length, or 0 when it is malformed, overlong,
// a surrogate or beyond U+10FFFF.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, std::uint32_t& out) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t length;
  std::uint32_t c;
  if (b0 < 0x80) {
    out = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    c = b0 & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is malformed, and reading on would pass the end of
  // the view.
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
    c = (c << 6) | (b & 0x3F);
  }
  // Indexed by length, the smallest value that needs that many bytes. C0 80 decodes to 0 in two
  // bytes, below 0x80, so it is refused as overlong.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  out = c;
  return length;
}

using engine::AsciiText;
bool IsNameChar(char c) { return AsciiText::IsLetterOrDigit(c) || c == '_' || c == '-' || c == '.' || c == ':'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Checks the reference starting with the '&' at `i`; sets `end` past its ';'.
std::string CheckReference(std::string_view s, std::size_t i, std::size_t& end) {
  std::size_t j = i + 1;
  if (j < s.size() && s[j] == '#') {
    ++j;
    const bool hex = j < s.size() && s[j] == 'x';
    if (hex) ++j;
    const std::size_t digitsStart = j;
    std::uint64_t value = 0;
    while (j < s.size() && (hex ? AsciiText::IsHexDigit(s[j]) : AsciiText::IsDigit(s[j]))) {
      // For &#x41; this gives 4, then 4 * 16 + 1 = 65.
      value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(hex ? AsciiText::HexValue(s[j]) : s[j] - '0');
      if (value > 0x10FFFF) value = 0x110000;  // stays out of range without overflowing
      ++j;
    }
    // An unmoved j means no digits at all, as in "&#;" or "&#x;".
    if (j == digitsStart || j >= s.size() || s[j] != ';') return "malformed character reference";
    if (!IsXmlChar(static_cast<std::uint32_t>(value)))
      return "character reference '" + std::string(s.substr(i, j + 1 - i)) + "' names a character XML does not allow";
    end = j + 1;
    return {};
  }
  while (j < s.size() && j - i <= 64 && IsNameChar(s[j])) ++j;
  // The scan above takes at most 64 name characters, so a longer run ends here too, as do "a & b"
  // with no name and "AT&T" with no semicolon.
  if (j == i + 1 || j >= s.size() || s[j] != ';') return "'&' that starts no entity reference (write &amp;)";
  const std::string_view name = s.substr(i + 1, j - i - 1);
  if (name != "amp" && name != "lt" && name != "gt" && name != "quot" && name != "apos")
    return "undefined entity '&" + std::string(name) + ";'";
  end = j + 1;
  return {};
}

}  // namespace

std::string XmlTextCheck::Position(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string XmlTextCheck::Check(std::string_view s) {
  auto fail = [&s](const std::string& reason, std::size_t at) { return reason + " at " + Position(s, at); };

  // Finishing this pass first lets the next one compare single bytes: in valid UTF-8, bytes such
  // as '<' or '&' never occur inside a longer sequence.
  for (std::size_t i = 0; i < s.size();) {
    std::uint32_t c = 0;
    const std::size_t length = DecodeUtf8(s, i, c);
    if (length == 0) return fail("invalid UTF-8", i);
    if (!IsXmlChar(c)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      return fail(std::string("a character XML does not allow (") + code + ")", i);
    }
    i += length;
  }

  enum class State { Text, Tag, Quoted };
  State state = State::Text;
  char quote = 0;
  int depth = 0;
  bool tagIsEnd = false;
  // Skipped because the mark is not white space and would be reported as text outside the root.
  std::size_t i = s.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // the byte-order mark
  while (i < s.size()) {
    const char c = s[i];
    switch (state) {
      case State::Text: {
        if (c == '<') {
          const std::string_view rest = s.substr(i);
          std::string_view close;
          if (rest.starts_with("<!--"))
            close = "-->";
          else if (rest.starts_with("<![CDATA["))
            close = "]]>";
          else if (rest.starts_with("<?"))
            close = "?>";
          else if (rest.starts_with("<!"))
            return fail("markup declarations (<!DOCTYPE, <!ENTITY...) are not allowed", i);
          if (!close.empty()) {
            const std::size_t end = s.find(close, i + 2);
            if (end == std::string_view::npos) return fail("unterminated markup", i);
            // CDATA is character data and so belongs inside the root; comments and the declaration
            // may stand outside it.
            if (depth == 0 && close == "]]>") return fail("text outside the root element", i);
            // Jumping past the whole construct keeps an '&' or '<' in a comment or CDATA from
            // being read as markup.
            i = end + close.size();
            continue;
          }
          state = State::Tag;
          tagIsEnd = i + 1 < s.size() && s[i + 1] == '/';
          ++i;
          continue;
        }
        if (depth == 0 && !IsSpace(c)) return fail("text outside the root element", i);
        if (c == '&') {
          std::size_t end = i;
          std::string reason = CheckReference(s, i, end);
          if (!reason.empty()) return fail(reason, i);
          i = end;
          continue;
        }
        ++i;
        continue;
      }
      case State::Tag:
        if (c == '"' || c == '\'') {
          // Remembering which quote opened the value lets the other kind, and any '>', appear
          // inside it without ending the tag.
          quote = c;
          state = State::Quoted;
        } else if (c == '>') {
          // The previous byte exists, since a tag starts after its '<'. For <a><b/></a> depth goes
          // 1, stays 1, then returns to 0.
          const bool empty = s[i - 1] == '/';
          if (tagIsEnd)
            --depth;
          else if (!empty)
            ++depth;
          state = State::Text;
        }
        ++i;
        continue;
      case State::Quoted:
        if (c == quote) {
          state = State::Tag;
        } else if (c == '<') {
          return fail("'<' in an attribute value", i);
        } else if (c == '&') {
          std::size_t end = i;
          std::string reason = CheckReference(s, i, end);
          if (!reason.empty()) return fail(reason, i);
          i = end;
          continue;
        }
        ++i;
        continue;
    }
  }
  return {};
}

}  // namespace engine
