/*
 * Looks up one key at a time in a section the reader refers to but does not own, so the JSON must
 * outlive the reader. The typed readers share one pattern: find the entry, test its kind, and
 * write the output only on success, so callers can pass a variable that already holds its default.
 */
#include "services/SectionReader.h"

#include <cmath>

#include "engine/log/Log.h"

namespace services {

namespace {

// Infinity would pass the sign test, so finiteness is tested as well.
bool IsNonNegativeNumber(const engine::Json& j) {
  return j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() >= 0;
}

}  // namespace

void SectionReader::Warn(const std::string& what) const { engine::Log::Warning(where_ + ": " + what); }

bool SectionReader::IsObject() const {
  if (section_.is_object()) return true;
  engine::Log::Warning(where_ + " must be an object");
  return false;
}

// An absent key gives false. Where null has a meaning of its own, ask this first, because the
// typed readers warn about null as a wrong kind.
bool SectionReader::IsNull(const char* key) const {
  auto it = section_.find(key);
  return it != section_.end() && it->is_null();
}

bool SectionReader::NonNegativeNumber(const char* key, double& out, const char* what) const {
  auto it = section_.find(key);
  if (it == section_.end()) return false;
  if (IsNonNegativeNumber(*it)) {
    out = it->get<double>();
    return true;
  }
  // For -1 under Seconds the warning ends "must be a number of seconds, 0 or more".
  Warn(std::string("'") + key + "' must be " + what);
  return false;
}

bool SectionReader::Seconds(const char* key, double& out) const {
  return NonNegativeNumber(key, out, "a number of seconds, 0 or more");
}

bool SectionReader::NonNegative(const char* key, double& out) const {
  return NonNegativeNumber(key, out, "a number, 0 or more");
}

bool SectionReader::Bool(const char* key, bool& out) const {
  auto it = section_.find(key);
  if (it == section_.end()) return false;
  if (it->is_boolean()) {
    out = it->get<bool>();
    return true;
  }
  Warn(std::string("'") + key + "' must be true or false");
  return false;
}

bool SectionReader::Text(const char* key, std::string& out) const {
  auto it = section_.find(key);
  if (it == section_.end()) return false;
  if (it->is_string()) {
    out = it->get<std::string>();
    return true;
  }
  Warn(std::string("'") + key + "' must be a text");
  return false;
}

}  // namespace services
