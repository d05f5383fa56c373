#pragma once
// The type a stored preference holds.

#include <string_view>

namespace engine {

// The numbers are what the prefs files store in their kind column: never renumber.
enum class ValueKind { Int = 0, Float = 1, String = 2 };

constexpr std::string_view ValueKindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Int: return "int";
    case ValueKind::Float: return "float";
    case ValueKind::String: return "string";
  }
  return "unknown";
}

}  // namespace engine
