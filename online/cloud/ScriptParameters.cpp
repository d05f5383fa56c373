/*
 * Builds an ordered list of named text or whole-number values and writes it out as one JSON
 * object. The constructor and the Set overloads all go through Put, so a name occurs at most once
 * in what ToJsonText() writes.
 */
#include "online/cloud/ScriptParameters.h"

#include "online/cloud/CloudJson.h"

namespace ZT::Cloud::API {

ScriptParameters::ScriptParameters(std::initializer_list<std::pair<std::string, Value>> members) {
  // A name given twice in the list ends up once, with the later value at the earlier position.
  for (const auto& [name, value] : members) Put(name, value);
}

ScriptParameters& ScriptParameters::Set(const std::string& name, std::string value) {
  return Put(name, Value(std::move(value)));
}

ScriptParameters& ScriptParameters::Set(const std::string& name, int64_t value) { return Put(name, Value(value)); }

ScriptParameters& ScriptParameters::Put(const std::string& name, Value value) {
  for (auto& member : members_)
    if (member.first == name) {
      member.second = std::move(value);
      return *this;
    }
  members_.emplace_back(name, std::move(value));
  return *this;
}

std::string ScriptParameters::ToJsonText() const {
  std::string out = "{";
  for (size_t i = 0; i < members_.size(); ++i) {
    if (i > 0) out += ",";
    out += CloudJson::Quote(members_[i].first);
    out += ": ";
    if (const auto* text = std::get_if<std::string>(&members_[i].second))
      out += CloudJson::Quote(*text);
    else
      out += std::to_string(std::get<int64_t>(members_[i].second));
  }
  out += " }";
  return out;
}

}  // namespace ZT::Cloud::API
