#pragma once
// A preference's value as the stores keep it in memory.

#include <string>
#include <variant>

#include "engine/storage/ValueKind.h"

namespace engine {

// The alternative's index is its ValueKind.
using PrefValue = std::variant<int, float, std::string>;

inline ValueKind KindOfValue(const PrefValue& value) { return static_cast<ValueKind>(value.index()); }

}  // namespace engine
