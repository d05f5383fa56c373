#pragma once
// What the framework asks of the analytics service on "[analytics]" (the component is created
// by its registered type name, so the framework does not depend on the analytics library):
// events without parameters or with an ordered list of typed values, and user properties.
// The service converts the names and drops everything while the analytics platform is not
// ready.

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Zentor {

class IAnalyticsService {
 public:
  // One parameter value: an integer, a floating-point number (a float widens to a double),
  // a text, a yes/no (sent as "True"/"False"), or nothing.
  class Value {
   public:
    using Data = std::variant<std::monostate, bool, int64_t, double, std::string>;

    Value() = default;
    Value(bool v) : data_(v) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T v) : data_(Integer(v)) {}
    template <std::floating_point T>
    Value(T v) : data_(static_cast<double>(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    // A null pointer is nothing.
    Value(const char* v) {
      if (v) data_ = std::string(v);
    }

    const Data& data() const { return data_; }
    bool operator==(const Value&) const = default;

   private:
    template <std::integral T>
    static int64_t Integer(T v) {
      if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t))
        if (v > static_cast<T>(std::numeric_limits<int64_t>::max())) return std::numeric_limits<int64_t>::max();
      return static_cast<int64_t>(v);
    }
    Data data_;
  };
  // Parameters in the order they are sent.
  using Values = std::vector<std::pair<std::string, Value>>;

  virtual ~IAnalyticsService() = default;

  virtual void TrackUserProperty(const std::string& name, const std::string& value) = 0;
  // A service that keeps no events may leave these as they are: they do nothing.
  virtual void TrackEvent(const std::string& eventName) {}
  virtual void TrackEvent(const std::string& eventName, const Values& values) {}
};

}  // namespace Zentor
