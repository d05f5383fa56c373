/*
 * Converts between JSON text and values for the record types, whose Describe functions drive the
 * templates in the header. Reading parses the text once, then looks up each described field with
 * Find and, for plain values, checks its kind in one of the Read functions. A mismatch throws
 * RecordReadError, and the header's Reader puts the field name in front of the message. No state
 * is kept between calls.
 */
#include "online/rides/records/RecordJson.h"
#include "engine/util/AsciiText.h"

#include <cmath>
#include <limits>

#include "engine/util/JsonReader.h"

namespace TRX::Online {

namespace {}  // namespace

std::string RecordJson::Dump(const engine::Json& json) {
  // The default error handler would throw on invalid UTF-8 instead of writing the text.
  return json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

engine::Json RecordJson::Parse(const std::string& text) {
  // Records nest a few levels deep; deeper text is refused before the parser builds it.
  if (engine::JsonReader::NestsDeeperThan(text, kMaxDepth)) throw RecordReadError("nested too deeply");
  std::optional<engine::Json> json = engine::JsonReader::Parse(text, nullptr, kMaxDepth);
  if (!json) throw RecordReadError("not JSON");
  return std::move(*json);
}

std::string RecordJson::KindOf(const engine::Json& json) {
  switch (json.type()) {
    case engine::Json::value_t::null: return "null";
    case engine::Json::value_t::object: return "an object";
    case engine::Json::value_t::array: return "an array";
    case engine::Json::value_t::string: return "a string";
    case engine::Json::value_t::boolean: return "a boolean";
    case engine::Json::value_t::number_integer:
    case engine::Json::value_t::number_unsigned:
    case engine::Json::value_t::number_float: return "a number";
    default: return "an unreadable value";
  }
}

const engine::Json* RecordJson::Find(const engine::Json& object, const char* name, const RecordJsonSettings& settings) {
  auto exact = object.find(name);
  if (exact != object.end()) return &*exact;
  if (!settings.caseInsensitiveNames) return nullptr;
  // Reached only without an exact match; among keys that differ only in case, the first in
  // iteration order wins.
  for (auto it = object.begin(); it != object.end(); ++it)
    if (engine::AsciiText::EqualsIgnoreCase(it.key(), name)) return &*it;
  return nullptr;
}

int64_t RecordJson::ReadInteger(const engine::Json& value, int64_t min, int64_t max, const char*) {
  // Tested first because is_number_integer is also true for unsigned values, and get<int64_t>
  // would turn those above INT64_MAX negative. For an int32_t field, 3000000000 comes back as
  // 2147483647.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    return u > static_cast<uint64_t>(max) ? max : static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) {
    const int64_t i = value.get<int64_t>();
    return i < min ? min : (i > max ? max : i);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // 5.0 passes and becomes 5, while 5.5 is refused rather than rounded.
    if (!std::isfinite(d) || d != std::trunc(d)) throw RecordReadError("expected a whole number");
    // Beyond 2^63 the double cannot be converted: clamp on the double first.
    if (d <= static_cast<double>(min)) return min;
    // INT64_MAX becomes 2^63 as a double, so equality must clamp too: casting 2^63 to int64_t is
    // undefined.
    if (d >= static_cast<double>(max)) return max;
    return static_cast<int64_t>(d);
  }
  throw RecordReadError("expected a whole number, found " + KindOf(value));
}

double RecordJson::ReadDouble(const engine::Json& value, const char*) {
  if (!value.is_number()) throw RecordReadError("expected a number, found " + KindOf(value));
  return value.get<double>();
}

bool RecordJson::ReadBool(const engine::Json& value, const char*) {
  if (!value.is_boolean()) throw RecordReadError("expected true or false, found " + KindOf(value));
  return value.get<bool>();
}

std::string RecordJson::ReadString(const engine::Json& value, const char*) {
  if (!value.is_string()) throw RecordReadError("expected a string, found " + KindOf(value));
  return value.get<std::string>();
}

}  // namespace TRX::Online
