#pragma once
// Text that is not JSON of a record's shape. ImportJson throws it; callers that read text
// from the backend or a device store use TryImportJson instead.

#include <stdexcept>
#include <string>

namespace TRX::Online {

class RecordReadError : public std::runtime_error {
 public:
  explicit RecordReadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace TRX::Online
