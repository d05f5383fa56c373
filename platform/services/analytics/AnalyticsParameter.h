#pragma once
// One parameter of an analytics event: a name and a typed value (a 64-bit integer, a double
// or a text), as the analytics platform takes it.

#include <cstdint>
#include <string>
#include <variant>

namespace services {

struct AnalyticsParameter {
  using Value = std::variant<int64_t, double, std::string>;

  std::string name;
  Value value;

  static AnalyticsParameter Integer(std::string name, int64_t v) { return {std::move(name), v}; }
  static AnalyticsParameter Double(std::string name, double v) { return {std::move(name), v}; }
  static AnalyticsParameter Text(std::string name, std::string v) { return {std::move(name), std::move(v)}; }

  bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace services
