#pragma once
// One built track template instance of a saved ride: its template, whether its price was paid
// (1) or only reserved (0), and its property values (0..1; -1 never set) in the template's
// property order.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TRX {

struct InstanceData {
  std::optional<std::string> templateId;
  int ps = 1;
  // Property id -> value, in the order written.
  std::vector<std::pair<std::string, float>> instanceConfig;

  // The stored value of a property, or none.
  std::optional<float> Config(const std::string& id) const {
    for (const auto& [key, value] : instanceConfig)
      if (key == id) return value;
    return std::nullopt;
  }
};

}  // namespace TRX
