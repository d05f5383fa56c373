#pragma once
// A failure of the backend's SQLite store. `busy` is set when another connection held the
// store past the busy timeout, so the request may simply be tried again later.

#include <stdexcept>
#include <string>

namespace services::backend {

class StoreError : public std::runtime_error {
 public:
  StoreError(const std::string& message, bool busy) : std::runtime_error(message), busy_(busy) {}
  bool busy() const { return busy_; }

 private:
  bool busy_;
};

}  // namespace services::backend
