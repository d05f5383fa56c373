#pragma once
// A refusal of the service while it handles a request: the request's transaction is rolled
// back and the caller gets the failure reply with this reason code and message. A refusal
// made Keeping() commits what the handler wrote before it (a wrong password's count) and
// answers the failure all the same.

#include <stdexcept>
#include <string>

#include "services/backend/ReasonCodes.h"

namespace services::backend {

class ServiceError : public std::runtime_error {
 public:
  ServiceError(int reasonCode, const std::string& message) : std::runtime_error(message), code_(reasonCode) {}
  static ServiceError Keeping(int reasonCode, const std::string& message) {
    ServiceError e(reasonCode, message);
    e.keepsChanges_ = true;
    return e;
  }
  int code() const { return code_; }
  int status() const { return ReasonCodes::StatusOf(code_); }
  bool keepsChanges() const { return keepsChanges_; }

 private:
  int code_;
  bool keepsChanges_ = false;
};

}  // namespace services::backend
