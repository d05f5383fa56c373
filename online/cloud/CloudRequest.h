#pragma once
// One backend request of the cloud client: sent through the client package, its reply handed
// to the operation's reader, then (for the calls that keep the session) the session stamped,
// after the caller's callback has returned. A backend failure becomes the failure form
// (reason code, error JSON, error JSON); a reply that is not JSON becomes
// (CLIENT_ERROR, "Malformed reply", the reply text).

#include <functional>
#include <string>

#include "engine/core/Json.h"
#include "online/cloud/CloudResult.h"

namespace ZT::Cloud::API {

class CloudRequest {
 public:
  // text: the whole reply; reply: it parsed (null for an empty text).
  using Reader = std::function<void(const std::string& text, const engine::Json& reply)>;

  static void Send(const std::string& operation, engine::Json params, Reader onSuccess, CloudCallback failed,
                   bool stampSession = true);

  static CloudResult BackendFailure(int reasonCode, const std::string& errorJson);
  static CloudResult ClientFailure(const std::string& message);
};

}  // namespace ZT::Cloud::API
