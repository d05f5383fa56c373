#pragma once
// What a server script answers: a response document, or a refusal with a reason code and a
// message. A refusal rolls back everything the script changed.

#include <string>

#include "engine/core/Json.h"
#include "services/backend/ReasonCodes.h"

namespace services::backend {

struct ScriptReply {
  bool ok = true;
  engine::Json response;
  int reasonCode = 0;
  std::string message;

  static ScriptReply Success(engine::Json response) { return ScriptReply{true, std::move(response), 0, {}}; }
  static ScriptReply Refused(std::string message, int reasonCode = ReasonCodes::kScriptRefused) {
    return ScriptReply{false, nullptr, reasonCode, std::move(message)};
  }
};

}  // namespace services::backend
