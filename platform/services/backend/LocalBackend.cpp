/*
 * Answers the client package's requests inside the process, either from a test hook or from the
 * embedded service. Send tries the hooks in a fixed order, then opens the store on demand and
 * hands the request over as one JSON object; whichever branch answers, the reply is logged.
 * EnsureOpen is shared by Send, Outbox and the accessors, and it remembers a failed opening.
 */
#include "services/backend/LocalBackend.h"

#include "services/backend/scripts/RideScripts.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "services/backend/BackendStores.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/Secret.h"
#include "services/backend/StoreError.h"

namespace services::backend {

LocalBackend::LocalBackend() { RideScripts::Register(service_); }

LocalBackend& LocalBackend::Instance() { return engine::Static<LocalBackend>(); }

bool LocalBackend::EnsureOpen() {
  if (service_.IsOpen()) return true;
  // A failed opening is final for this object: later calls return false here, so the store is not
  // tried again and the error is logged once.
  if (openFailed_) return false;
  engine::Engine& eng = engine::Engine::Current();
  BackendOptions options = eng.Static<BackendOptions>();
  // This changes a copy; the process's own options keep the path as configured.
  options.storePath = options.ResolvedStorePath(eng.dataDir());
  const int64_t offset = options.serverClockOffsetMs;
  try {
    // The offset is captured by value, so changing the option after the opening does not move the
    // server's clock. An offset of 3600000 puts it one hour ahead of the engine's.
    service_.Open(options, [&eng, offset] { return eng.ImmuneUtcMillis() + offset; });
  } catch (const StoreError& e) {
    openFailed_ = true;
    engine::Log::Error("the local backend is unavailable (store " + options.storePath.string() + "): " + e.what());
    return false;
  }
  return true;
}

BackendService& LocalBackend::service() {
  EnsureOpen();
  return service_;
}

void LocalBackend::RegisterScript(const std::string& name, ScriptHandler handler) {
  service_.RegisterScript(name, std::move(handler));
}

BackendSeeder LocalBackend::seed() {
  EnsureOpen();
  return BackendSeeder(service_);
}

std::vector<OutboxMail> LocalBackend::Outbox() {
  std::vector<OutboxMail> mails;
  if (!EnsureOpen()) return mails;
  service_.Transact([&mails](BackendStores& stores, int64_t) { mails = stores.outbox.All(); });
  return mails;
}

void LocalBackend::FailOperation(const std::string& name, int reasonCode, const std::string& message, int times) {
  forced_[name] = Forced{reasonCode, message, times};
}

void LocalBackend::SetCannedReply(const std::string& name, ServiceReply reply, int times) {
  canned_[name] = Canned{std::move(reply), times};
}

// With times = 2 the count goes 2, 1, 0 and the third request finds no hook; a negative count is
// not decremented, so it lasts until cleared. The pointer refers into the map.
template <class T>
T* LocalBackend::Take(std::map<std::string, T>& hooks, const std::string& operation, const engine::Json& params) {
  auto it = hooks.find(operation);
  // The script's name is looked up only when no hook is set for "runScript" itself.
  if (it == hooks.end() && operation == "runScript" && params.is_object()) {
    auto name = params.find("scriptName");
    if (name != params.end() && name->is_string()) it = hooks.find(name->get<std::string>());
  }
  if (it == hooks.end() || it->second.remaining == 0) return nullptr;
  if (it->second.remaining > 0) --it->second.remaining;
  return &it->second;
}

ServiceReply LocalBackend::Send(const std::string& operation, const engine::Json& params,
                                const std::string& sessionId) {
  RequestLogEntry entry{operation, Secret::Redacted(params), 0, 0, ""};
  ServiceReply reply;
  // The order decides which counts are used up: a request lost to the network spends no hook, and
  // a forced failure leaves a canned reply's count alone.
  if (networkDown_) {
    reply = ServiceReply::Failure(ReasonCodes::kNetworkStatus, ReasonCodes::kNetworkError, "No network connection");
    entry.outcome = "network down";
  } else if (Forced* forced = Take(forced_, operation, params)) {
    reply = ServiceReply::Failure(forced->code, forced->message);
    entry.outcome = "forced";
  } else if (Canned* canned = Take(canned_, operation, params)) {
    reply = canned->reply;
    entry.outcome = "canned";
  } else if (!EnsureOpen()) {
    reply = ServiceReply::Failure(ReasonCodes::kStoreFailure, "The backend store cannot be opened");
    entry.outcome = "failed";
  } else {
    engine::Json request = engine::Json::object();
    request["operation"] = operation;
    request["sessionId"] = sessionId;
    request["data"] = params.is_object() ? params : engine::Json::object();
    reply = service_.Handle(request);
    // The service needs the passwords, so this copy of them is wiped only after Handle returns.
    Secret::WipePasswords(request);
    entry.outcome = reply.ok() ? "ok" : "failed";
  }
  entry.status = reply.status;
  entry.reasonCode = reply.reasonCode;
  log_.Add(std::move(entry));
  return reply;
}

}  // namespace services::backend
