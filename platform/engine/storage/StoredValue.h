#pragma once
// A value as one row of a prefs file holds it: the kind column and the raw value column.

#include <cstdint>
#include <string>
#include <variant>

#include "engine/storage/ValueKind.h"

namespace engine {

struct StoredValue {
  // The value column's SQLite storage class: NULL, INTEGER, REAL, or BLOB (TEXT reads as BLOB).
  using Raw = std::variant<std::monostate, std::int64_t, double, std::string>;

  ValueKind kind = ValueKind::Int;
  Raw raw;
};

}  // namespace engine
