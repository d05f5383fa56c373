/*
 * Converts a loosely typed value to whatever kind the caller asks for, without throwing on a
 * mismatch. Each conversion tests the stored alternative in turn and falls back to false, zero,
 * null or empty text when nothing fits. Parse goes the other way and picks the narrowest kind that
 * matches the whole text.
 */
#include "engine/core/Value.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Object.h"

namespace engine {

bool Value::AsBool() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  if (auto* i = std::get_if<int64_t>(&v_)) return *i != 0;
  if (auto* d = std::get_if<double>(&v_)) return *d != 0.0;
  // Only these three spellings are true; "yes" and "2" give false.
  if (auto* s = std::get_if<std::string>(&v_)) return *s == "true" || *s == "True" || *s == "1";
  if (auto* o = std::get_if<Object*>(&v_)) return *o != nullptr;
  return false;
}

int64_t Value::AsInt() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
  if (auto* i = std::get_if<int64_t>(&v_)) return *i;
  if (auto* d = std::get_if<double>(&v_)) {
    if (!std::isfinite(*d)) return 0;
    // Casting a double outside the int64_t range is undefined, so values near the limit of about
    // 9.22e18 give 0, as do NaN and infinity above.
    if (*d >= 9.2e18 || *d <= -9.2e18) return 0;
    // Drops the fraction toward zero: -2.7 becomes -2.
    return static_cast<int64_t>(*d);
  }
  if (auto* s = std::get_if<std::string>(&v_)) {
    int64_t out = 0;
    // Accepts a numeric prefix, so "12abc" gives 12 and "3.7" gives 3. A leading space or an
    // overflow gives 0.
    auto r = std::from_chars(s->data(), s->data() + s->size(), out);
    return r.ec == std::errc() ? out : 0;
  }
  return 0;
}

double Value::AsDouble() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
  if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* s = std::get_if<std::string>(&v_)) {
    std::istringstream in(*s);
    // The classic locale keeps the point as decimal separator whatever the global locale is.
    in.imbue(std::locale::classic());
    double out = 0;
    if (in >> out) return out;
    return 0.0;
  }
  return 0.0;
}

std::string Value::AsString() const { return ToDisplayString(); }

Object* Value::AsObject() const {
  if (auto* o = std::get_if<Object*>(&v_)) return *o;
  return nullptr;
}

std::string Value::ToDisplayString() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int64_t>(&v_)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v_)) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Nine significant digits are enough to tell any two floats apart, but float 0.1 shows as
    // 0.100000001.
    out.precision(9);
    out << *d;
    return out.str();
  }
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  if (auto* o = std::get_if<Object*>(&v_)) return *o ? (*o)->name() : std::string("none");
  return "";
}

Value Value::Parse(const std::string& text) {
  if (text == "true") return Value(true);
  if (text == "false") return Value(false);
  {
    int64_t i = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), i);
    // The whole text must be consumed, so "12.5" falls through to the decimal branch and "12abc"
    // stays text. An integer too large for int64_t also falls through and becomes a double.
    if (r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty()) return Value(i);
  }
  {
    double d = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), d);
    if (r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty()) return Value(d);
  }
  return Value(text);
}

}  // namespace engine
