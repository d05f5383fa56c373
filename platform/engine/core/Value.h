#pragma once
// A loosely typed value: the argument of a method called by name (messages, button targets,
// event lists, the player's call command) and what such a method returns.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Object;

class Value {
 public:
  using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, Object*>;

  Value() = default;
  Value(bool v) : v_(v) {}
  Value(int v) : v_(static_cast<int64_t>(v)) {}
  Value(int64_t v) : v_(v) {}
  Value(float v) : v_(static_cast<double>(v)) {}
  Value(double v) : v_(v) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(Object* v) : v_(v) {}

  bool IsNone() const { return std::holds_alternative<std::monostate>(v_); }
  bool IsBool() const { return std::holds_alternative<bool>(v_); }
  bool IsInt() const { return std::holds_alternative<int64_t>(v_); }
  bool IsDouble() const { return std::holds_alternative<double>(v_); }
  bool IsString() const { return std::holds_alternative<std::string>(v_); }
  bool IsObject() const { return std::holds_alternative<Object*>(v_); }

  // Conversions used when a method's parameter type differs from the argument's kind.
  bool AsBool() const;
  int64_t AsInt() const;
  double AsDouble() const;
  std::string AsString() const;
  Object* AsObject() const;

  const Storage& storage() const { return v_; }

  // Text for display: "true", "12", "0.5", the string itself, an object's name, "" for none.
  std::string ToDisplayString() const;

  // Parses a command-line argument: true/false, integers, decimals, else the text itself.
  static Value Parse(const std::string& text);

 private:
  Storage v_;
};

}  // namespace engine
