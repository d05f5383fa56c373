#pragma once
// The engine's JSON type: member order is kept, so documents read back as they were written.

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
