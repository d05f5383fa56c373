/*
 * Builds the status and JSON body of a reply, wrapping data on success and a reason code with its
 * message on failure. The shorter Failure looks up the status and hands on to the longer one.
 */
#include "services/backend/ServiceReply.h"

#include "services/backend/ReasonCodes.h"
#include "services/backend/SafeJson.h"

namespace services::backend {

ServiceReply ServiceReply::Success(const engine::Json& data) {
  engine::Json envelope = engine::Json::object();
  envelope["data"] = data;
  envelope["status"] = 200;
  return ServiceReply{200, 0, SafeJson::Dump(envelope)};
}

ServiceReply ServiceReply::SuccessText(std::string_view dataText) {
  std::string body;
  // The fixed pieces take 8 + 14 = 22 characters, so 24 spare bytes are enough to avoid a regrow.
  body.reserve(dataText.size() + 24);
  body += "{\"data\":";
  // Goes in unparsed, so it must be one complete JSON value; an empty text would leave a body that
  // is not JSON.
  body += dataText;
  body += ",\"status\":200}";
  return ServiceReply{200, 0, std::move(body)};
}

ServiceReply ServiceReply::Failure(int reasonCode, std::string_view message) {
  return Failure(ReasonCodes::StatusOf(reasonCode), reasonCode, message);
}

ServiceReply ServiceReply::Failure(int status, int reasonCode, std::string_view message) {
  engine::Json error = engine::Json::object();
  error["status"] = status;
  error["reason_code"] = reasonCode;
  error["status_message"] = std::string(message);
  return ServiceReply{status, reasonCode, SafeJson::Dump(error)};
}

}  // namespace services::backend
