/*
 * Keeps the service's operations in a map by name, which Add fills and Find searches.
 */
#include "services/backend/OperationTable.h"

namespace services::backend {

// Adding a name again replaces its entry.
void OperationTable::Add(const std::string& name, Access access, Handler handler, Effect effect) {
  entries_[name] = Entry{access, std::move(handler), effect};
}

// Null for an unknown name; otherwise a pointer into the map.
const OperationTable::Entry* OperationTable::Find(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> OperationTable::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

}  // namespace services::backend
