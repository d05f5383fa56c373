/*
 * Forwards to the request's context, so a script shares its stores and its single clock value.
 */
#include "services/backend/ScriptCaller.h"

#include "services/backend/RequestContext.h"

namespace services::backend {

// Needs a context with a live session, since the id is read from it.
const std::string& ScriptCaller::profileId() const { return context_.profileId(); }
int64_t ScriptCaller::nowMillis() const { return context_.now; }
BackendStores& ScriptCaller::stores() { return context_.stores; }
const BackendOptions& ScriptCaller::options() const { return context_.options; }

}  // namespace services::backend
