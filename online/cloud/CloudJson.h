#pragma once
// Reading backend replies and writing the small JSON texts the client builds itself. Nothing
// here throws: a missing or mistyped member reads as its empty value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace ZT::Cloud::API {

class CloudJson {
 public:
  // The reply document; an empty text reads as null; none when the text is not JSON.
  static std::optional<engine::Json> Parse(const std::string& text);
  // The member, or none when the value is not an object or lacks it.
  static const engine::Json* Member(const engine::Json* object, const char* name);
  // The "data" member of a reply.
  static const engine::Json* Data(const engine::Json& reply) { return Member(&reply, "data"); }

  // A value's text: a string as it is, none or null as "", anything else as its JSON text.
  static std::string Text(const engine::Json* value);
  // A member written back as JSON text; "" when absent.
  static std::string Write(const engine::Json* value);
  static std::string Write(const engine::Json& value);
  // A value as an integer: whole numbers as they are, fractions truncated, number texts
  // parsed, clamped into the type's range; anything else 0.
  static int32_t Int32(const engine::Json* value);
  // Whole-number text (an optional '-' and digits only).
  static std::optional<int64_t> ParseInt64(std::string_view text);
  static std::optional<double> ParseDouble(std::string_view text);

  // A JSON string with standard escaping, quotes included.
  static std::string Quote(std::string_view text);
};

}  // namespace ZT::Cloud::API
