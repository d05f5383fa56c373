#pragma once
// The parameters of a server script: names with text or whole-number values, kept in the order
// they were first set. Written as the client sends them:
//   {"name": value,"name2": value2 }      and, with none,  { }
// each name quoted, a colon and a blank, members separated by a comma only, a blank before the
// closing brace; text values as escaped JSON strings, numbers as decimal text.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ZT::Cloud::API {

class ScriptParameters {
 public:
  using Value = std::variant<std::string, int64_t>;

  ScriptParameters() = default;
  ScriptParameters(std::initializer_list<std::pair<std::string, Value>> members);

  // Setting a name again replaces its value in place.
  ScriptParameters& Set(const std::string& name, std::string value);
  ScriptParameters& Set(const std::string& name, const char* value) { return Set(name, std::string(value)); }
  ScriptParameters& Set(const std::string& name, int64_t value);
  ScriptParameters& Set(const std::string& name, int32_t value) { return Set(name, static_cast<int64_t>(value)); }

  const std::vector<std::pair<std::string, Value>>& members() const { return members_; }
  bool empty() const { return members_.empty(); }

  std::string ToJsonText() const;

 private:
  ScriptParameters& Put(const std::string& name, Value value);
  std::vector<std::pair<std::string, Value>> members_;
};

}  // namespace ZT::Cloud::API
