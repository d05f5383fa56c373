/*
 * Formats a float, checks that the text reads back to the same value, then adjusts the exponent
 * letter and adds ".0" where needed.
 */
#include "engine/util/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Writes `value` with `precision` significant digits in the general form; returns the end.
char* Format(char* first, char* last, float value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::general, precision).ptr;
}

}  // namespace

void AppendFloatText(std::string& out, float value, std::string_view whenNotFinite) {
  if (!std::isfinite(value)) {
    out.append(whenNotFinite);
    return;
  }
  char buf[32];
  char* end = Format(buf, buf + sizeof buf, value, 7);
  // For 1.0f / 3, seven digits give 0.3333333, which reads back as a different float, so nine are
  // written: 0.333333343.
  float back = 0.0f;
  std::from_chars(buf, end, back);
  if (back != value) end = Format(buf, buf + sizeof buf, value, 9);
  bool point = false;
  for (char* c = buf; c != end; ++c) {
    if (*c == 'e') *c = 'E';
    // An exponent counts as a point, so 1E+10 gets no ".0" while 5 becomes 5.0.
    if (*c == '.' || *c == 'E') point = true;
  }
  out.append(buf, end);
  if (!point) out.append(".0");
}

std::string FloatText(float value, std::string_view whenNotFinite) {
  std::string out;
  AppendFloatText(out, value, whenNotFinite);
  return out;
}

}  // namespace engine
