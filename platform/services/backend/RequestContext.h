#pragma once
// Everything one request's handler works with: the stores (inside the request's transaction),
// the settings, the server's clock, the checked parameters and the caller's session.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "services/backend/BackendStores.h"
#include "services/backend/DataRules.h"
#include "services/backend/RequestParams.h"
#include "services/backend/ScriptReply.h"
#include "services/backend/SessionStore.h"

namespace services::backend {

struct BackendOptions;
class ScriptCaller;

using ScriptHandler = std::function<ScriptReply(ScriptCaller& caller, const engine::Json& params)>;
using ScriptTable = std::map<std::string, ScriptHandler>;

struct RequestContext {
  BackendStores& stores;
  const BackendOptions& options;
  const ScriptTable& scripts;
  int64_t now;
  const RequestParams& params;
  std::string sessionId;                 // as the client sent it; "" for none
  std::optional<SessionRecord> session;  // the live session it names, if any
  const DataRules& rules;
  // Set by a handler that writes its reply's data as text itself (JsonText); the handler's
  // returned value is then not used.
  std::optional<std::string> replyText;

  // The caller's profile; only for operations that require a session.
  const std::string& profileId() const { return session->profileId; }
};

}  // namespace services::backend
