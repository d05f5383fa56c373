/*
 * Walks a JSON value recursively, appending to one string; numbers with a fraction type get their
 * own formatting and other plain values use the library's dump.
 */
#include "player/JsonPrinter.h"

#include <cmath>

#include "player/ArgumentNumber.h"

namespace kivra {

std::string JsonPrinter::Compact(const engine::Json& value) {
  std::string out;
  Write(value, out);
  return out;
}

void JsonPrinter::Write(const engine::Json& value, std::string& out) {
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (!first) out += ',';
      first = false;
      // Dumping the key as a JSON string quotes and escapes it; the replace handler substitutes
      // invalid UTF-8, where the default would throw.
      out += engine::Json(it.key()).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
      out += ':';
      Write(it.value(), out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    bool first = true;
    for (const auto& item : value) {
      if (!first) out += ',';
      first = false;
      Write(item, out);
    }
    out += ']';
  } else if (value.is_number_float()) {
    double d = value.get<double>();
    // Negative zero compares equal to 0.0, so this assignment drops its sign.
    if (d == 0.0) d = 0.0;  // no "-0"
    if (!std::isfinite(d)) {
      out += "null";  // as JSON has no word for it
    } else {
      float f = static_cast<float>(d);
      // A value that survives narrowing to float is printed with float's shorter digits. The
      // double 0.1 does not survive it and takes the double overload. A whole value such as 2.0
      // prints as "2".
      out += static_cast<double>(f) == d ? ArgumentNumber::Format(f) : ArgumentNumber::Format(d);
    }
  } else {
    out += value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  }
}

}  // namespace kivra
