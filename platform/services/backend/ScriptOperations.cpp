/*
 * Looks up the named script, runs it with the caller's view of the request, and turns its reply
 * into JSON. Every way a script can fail leaves as an exception, so a normal return always means
 * success.
 */
#include "services/backend/ScriptOperations.h"

#include "services/backend/OperationTable.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/RequestContext.h"
#include "services/backend/ScriptCaller.h"
#include "services/backend/ServiceError.h"
#include "services/backend/StoreError.h"

namespace services::backend {

namespace {

engine::Json Run(RequestContext& ctx) {
  const std::string name = ctx.params.Key("scriptName");
  // The limit is 4096 * 16 = 65536 bytes of JSON.
  const engine::Json data = ctx.params.OptionalObject("scriptData", RequestParams::kMaxTextBytes * 16);
  auto it = ctx.scripts.find(name);
  if (it == ctx.scripts.end()) throw ServiceError(ReasonCodes::kScriptNotFound, "No script \"" + name + "\"");
  ScriptCaller caller(ctx);
  ScriptReply reply;
  try {
    reply = it->second(caller, data);
  } catch (const ServiceError&) {
    throw;
  } catch (const StoreError&) {
    throw;
  } catch (const std::exception& e) {
    throw ServiceError(ReasonCodes::kScriptFailed, "Script \"" + name + "\" failed: " + e.what());
  }
  if (!reply.ok)
    throw ServiceError(reply.reasonCode != 0 ? reply.reasonCode : ReasonCodes::kScriptRefused, reply.message);
  engine::Json out = engine::Json::object();
  out["response"] = reply.response;
  out["success"] = true;
  return out;
}

}  // namespace

// Session access is required because ScriptCaller reads the profile from the session.
void ScriptOperations::Register(OperationTable& table) { table.Add("runScript", OperationTable::Access::Session, Run); }

}  // namespace services::backend
