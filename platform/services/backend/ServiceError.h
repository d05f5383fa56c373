#pragma once
// A refusal of the service while it handles a request: the request's transaction is rolled
// back and the caller gets the failure reply with this reason code and message.

#include <stdexcept>
#include <string>

#include "services/backend/ReasonCodes.h"

namespace services::backend {

class ServiceError : public std::runtime_error {
 public:
  ServiceError(int reasonCode, const std::string& message) : std::runtime_error(message), code_(reasonCode) {}
  int code() const { return code_; }
  int status() const { return ReasonCodes::StatusOf(code_); }

 private:
  int code_;
};

}  // namespace services::backend
