/*
 * Sends one request and routes its outcome: a parsed reply goes to onSuccess, while a malformed
 * reply or a backend error goes to failed as a CloudResult. Either callback may be empty, as each
 * is tested before it is called.
 */
#include "online/cloud/CloudRequest.h"

#include "online/cloud/CloudErrorCodes.h"
#include "online/cloud/CloudJson.h"
#include "online/cloud/ztCloud.h"
#include "services/backend/BackendClient.h"

namespace ZT::Cloud::API {

CloudResult CloudRequest::BackendFailure(int reasonCode, const std::string& errorJson) {
  return CloudResult(reasonCode, errorJson, errorJson);
}

CloudResult CloudRequest::ClientFailure(const std::string& message) {
  return CloudResult(CloudErrorCodes::CLIENT_ERROR, message, std::nullopt);
}

void CloudRequest::Send(const std::string& operation, engine::Json params, Reader onSuccess, CloudCallback failed,
                        bool stampSession) {
  // Both handlers keep their own copy of failed, since either one may need it.
  ztCloud::Client().SendRequest(
      operation, std::move(params),
      [onSuccess = std::move(onSuccess), failed, stampSession](const std::string& text) {
        auto reply = CloudJson::Parse(text);
        if (!reply) {
          if (failed) failed(CloudResult(CloudErrorCodes::CLIENT_ERROR, "Malformed reply", text));
          return;
        }
        if (onSuccess) onSuccess(text, *reply);
        // Reached even when onSuccess is empty, but not after a malformed reply, which has
        // returned above.
        if (stampSession) ztCloud::LogApiCall();
      },
      [failed](int, int reasonCode, const std::string& errorJson) {
        if (failed) failed(BackendFailure(reasonCode, errorJson));
      });
}

}  // namespace ZT::Cloud::API
