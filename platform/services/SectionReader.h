#pragma once
// Reading the entries of one section of the services file: each reader leaves the value as it
// was when the entry is absent, and when the entry is there but of the wrong kind logs a
// warning naming `where` and the key and leaves it too. True when the value was taken.

#include <string>
#include <utility>

#include "engine/core/Json.h"

namespace services {

class SectionReader {
 public:
  SectionReader(const engine::Json& section, std::string where) : section_(section), where_(std::move(where)) {}

  // The section is a JSON object; else a warning "<where> must be an object".
  bool IsObject() const;
  // A number of seconds, 0 or more.
  bool Seconds(const char* key, double& out) const;
  // A finite number, 0 or more.
  bool NonNegative(const char* key, double& out) const;
  bool Bool(const char* key, bool& out) const;
  bool Text(const char* key, std::string& out) const;
  bool Has(const char* key) const { return section_.contains(key); }
  bool IsNull(const char* key) const;
  void Warn(const std::string& what) const;

 private:
  bool NonNegativeNumber(const char* key, double& out, const char* what) const;

  const engine::Json& section_;
  std::string where_;
};

}  // namespace services
