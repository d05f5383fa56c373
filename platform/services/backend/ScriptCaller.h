#pragma once
// What a server script sees of the request that runs it: who is asking (the session's
// profile, never a parameter), the server's clock, and the store inside the request's
// transaction.

#include <cstdint>
#include <string>

#include "services/backend/BackendStores.h"

namespace services::backend {

struct BackendOptions;
struct RequestContext;

class ScriptCaller {
 public:
  explicit ScriptCaller(RequestContext& context) : context_(context) {}

  const std::string& profileId() const;
  int64_t nowMillis() const;
  BackendStores& stores();
  const BackendOptions& options() const;

 private:
  RequestContext& context_;
};

}  // namespace services::backend
