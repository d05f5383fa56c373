#pragma once
// The service's answer to one request, as it would travel over HTTP: a status and a body.
// Success: status 200, body {"data":<data>,"status":200}.
// Failure: the status of the reason code, body {"status":..,"reason_code":..,"status_message":".."}.

#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace services::backend {

struct ServiceReply {
  int status = 200;
  int reasonCode = 0;
  std::string body;

  bool ok() const { return status == 200; }

  static ServiceReply Success(const engine::Json& data);
  // The same, with the data already written as JSON text.
  static ServiceReply SuccessText(std::string_view dataText);
  // The status comes from the code (ReasonCodes::StatusOf).
  static ServiceReply Failure(int reasonCode, std::string_view message);
  static ServiceReply Failure(int status, int reasonCode, std::string_view message);
};

}  // namespace services::backend
