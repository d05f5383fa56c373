/*
 * Answers questions about the recorded requests by walking the whole list on each call, with no
 * index kept.
 */
#include "services/backend/RequestLog.h"

namespace services::backend {

std::vector<std::string> RequestLog::Operations() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.operation);
  return out;
}

int RequestLog::Count(const std::string& operation) const {
  int n = 0;
  for (const auto& e : entries_)
    if (e.operation == operation) ++n;
  return n;
}

const RequestLogEntry* RequestLog::Last(const std::string& operation) const {
  // Walks from the newest entry back; the pointer is into the vector, so a later Add or Clear can
  // invalidate it.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->operation == operation) return &*it;
  return nullptr;
}

}  // namespace services::backend
