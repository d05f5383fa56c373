#pragma once
// A failure of the backend's SQLite store. `busy` is set when another connection held the
// store past the busy timeout, so the request may simply be tried again later; `damaged` when
// SQLite found the file malformed or not a database at all.

#include <stdexcept>
#include <string>

namespace services::backend {

class StoreError : public std::runtime_error {
 public:
  StoreError(const std::string& message, bool busy, bool damaged = false)
      : std::runtime_error(message), busy_(busy), damaged_(damaged) {}
  // The error for an SQLite result code.
  static StoreError FromResult(const std::string& message, int resultCode);

  bool busy() const { return busy_; }
  bool damaged() const { return damaged_; }

 private:
  bool busy_;
  bool damaged_;
};

}  // namespace services::backend
