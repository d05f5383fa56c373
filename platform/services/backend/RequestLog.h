#pragma once
// What the process's client sent to the backend, in order: each request's operation, its
// parameters with every password redacted, and the outcome. Tests read it to check what was
// sent (or that nothing was).

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace services::backend {

struct RequestLogEntry {
  std::string operation;
  engine::Json request;  // the parameters, passwords redacted
  int status = 0;
  int reasonCode = 0;
  // "ok", "failed" (the service refused), "network down", "forced" (a test-forced failure)
  // or "canned" (a test-scripted reply).
  std::string outcome;
};

class RequestLog {
 public:
  void Add(RequestLogEntry entry) { entries_.push_back(std::move(entry)); }
  void Clear() { entries_.clear(); }

  const std::vector<RequestLogEntry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The operations in order.
  std::vector<std::string> Operations() const;
  int Count(const std::string& operation) const;
  // The latest entry of that operation, or none.
  const RequestLogEntry* Last(const std::string& operation) const;

 private:
  std::vector<RequestLogEntry> entries_;
};

}  // namespace services::backend
