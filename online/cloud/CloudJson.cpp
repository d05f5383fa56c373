/*
 * Lets callers read replies without exceptions or checks at every step. Parse yields the document,
 * Member returns a pointer into it, and Text, Write and Int32 turn such a pointer into a value.
 * Each of these accepts null, so lookups can be chained. The pointers are valid only while the
 * document they point into lives and is not changed.
 */
#include "online/cloud/CloudJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/util/JsonReader.h"

namespace ZT::Cloud::API {

std::optional<engine::Json> CloudJson::Parse(const std::string& text) {
  if (text.empty()) return engine::Json(nullptr);
  return engine::JsonReader::Parse(text);
}

const engine::Json* CloudJson::Member(const engine::Json* object, const char* name) {
  if (object == nullptr || !object->is_object()) return nullptr;
  auto it = object->find(name);
  return it == object->end() ? nullptr : &*it;
}

std::string CloudJson::Text(const engine::Json* value) {
  if (value == nullptr || value->is_null()) return "";
  if (value->is_string()) return value->get<std::string>();
  return Write(*value);
}

std::string CloudJson::Write(const engine::Json* value) { return value == nullptr ? "" : Write(*value); }

std::string CloudJson::Write(const engine::Json& value) {
  // Indent -1 writes everything on one line. The replace handler substitutes U+FFFD for invalid
  // UTF-8, where the default handler would throw.
  return value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

int32_t CloudJson::Int32(const engine::Json* value) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  if (value == nullptr) return 0;
  // Tested first because is_number_integer is also true for unsigned values. Read as int64_t,
  // 18446744073709551615 would become -1; here it gives 2147483647.
  if (value->is_number_unsigned())
    return value->get<uint64_t>() > static_cast<uint64_t>(hi) ? static_cast<int32_t>(hi) : value->get<int32_t>();
  if (value->is_number_integer()) return static_cast<int32_t>(std::clamp<int64_t>(value->get<int64_t>(), lo, hi));
  if (value->is_number_float()) {
    const double d = value->get<double>();
    if (std::isnan(d)) return 0;
    // The clamp must precede the cast, since converting an out-of-range double to int32_t is
    // undefined. So -2.9 gives -2 and 1e12 gives 2147483647.
    return static_cast<int32_t>(std::clamp<double>(std::trunc(d), static_cast<double>(lo), static_cast<double>(hi)));
  }
  if (value->is_string()) {
    // Only whole-number text counts: "12" gives 12, but "12.5" gives 0 and is not truncated.
    auto parsed = ParseInt64(value->get<std::string>());
    return parsed ? static_cast<int32_t>(std::clamp<int64_t>(*parsed, lo, hi)) : 0;
  }
  return 0;
}

std::optional<int64_t> CloudJson::ParseInt64(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end must be checked as well:
  // "7x" is refused. A number beyond int64_t sets the error code.
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> CloudJson::ParseDouble(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // The finite check refuses "inf" and "nan", which strtod accepts, and overflows such as "1e999".
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string CloudJson::Quote(std::string_view text) { return Write(engine::Json(std::string(text))); }

}  // namespace ZT::Cloud::API
