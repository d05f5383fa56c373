#include "services/backend/BackendService.h"

#include <chrono>

#include "services/backend/AuthenticationOperations.h"
#include "services/backend/BackendStores.h"
#include "services/backend/EntityOperations.h"
#include "services/backend/IdentityOperations.h"
#include "services/backend/LeaderboardOperations.h"
#include "services/backend/PlayerOperations.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/RequestParams.h"
#include "services/backend/SafeJson.h"
#include "services/backend/ScriptOperations.h"
#include "services/backend/ServiceError.h"
#include "services/backend/StatisticOperations.h"
#include "services/backend/StoreError.h"
#include "services/backend/StoreSchema.h"

namespace services::backend {

namespace {

constexpr size_t kMaxRequestBytes = size_t{8} * 1024 * 1024;

ServiceReply StoreFailure(const StoreError& e) {
  return e.busy()
             ? ServiceReply::Failure(ReasonCodes::kStoreBusy, "The backend store is busy")
             : ServiceReply::Failure(ReasonCodes::kStoreFailure, std::string("Backend store failure: ") + e.what());
}

}  // namespace

BackendService::BackendService() {
  AuthenticationOperations::Register(operations_);
  IdentityOperations::Register(operations_);
  EntityOperations::Register(operations_);
  LeaderboardOperations::Register(operations_);
  PlayerOperations::Register(operations_);
  StatisticOperations::Register(operations_);
  ScriptOperations::Register(operations_);
}

BackendService::~BackendService() { Close(); }

void BackendService::Open(const BackendOptions& options, Clock clock) {
  Close();
  options_ = options;
  clock_ = std::move(clock);
  db_.Open(options_.storePath, options_.busyTimeoutMs);
  try {
    StoreSchema::Create(db_);
  } catch (...) {
    db_.Close();
    throw;
  }
  stores_ = std::make_unique<BackendStores>(db_, options_);
}

void BackendService::Close() {
  stores_.reset();
  db_.Close();
}

int64_t BackendService::Now() const {
  if (clock_) return clock_();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void BackendService::RegisterScript(const std::string& name, ScriptHandler handler) {
  if (handler)
    scripts_[name] = std::move(handler);
  else
    scripts_.erase(name);
}

void BackendService::Begin() { db_.Exec("BEGIN IMMEDIATE"); }

void BackendService::Rollback() {
  try {
    if (db_.InTransaction()) db_.Exec("ROLLBACK");
  } catch (const StoreError&) {
  }
}

ServiceReply BackendService::HandleText(std::string_view requestText) {
  if (requestText.size() > kMaxRequestBytes)
    return ServiceReply::Failure(ReasonCodes::kMalformedRequest, "The request is too large");
  auto request = SafeJson::Parse(requestText);
  if (!request) return ServiceReply::Failure(ReasonCodes::kMalformedRequest, "The request is not JSON");
  return Handle(*request);
}

ServiceReply BackendService::Handle(const engine::Json& request) {
  if (!request.is_object()) return ServiceReply::Failure(ReasonCodes::kMalformedRequest, "A request is a JSON object");
  auto op = request.find("operation");
  if (op == request.end() || !op->is_string() || op->get_ref<const std::string&>().empty())
    return ServiceReply::Failure(ReasonCodes::kMalformedRequest, "A request names its operation");
  const std::string operation = op->get<std::string>();

  std::string sessionId;
  if (auto s = request.find("sessionId"); s != request.end() && !s->is_null()) {
    if (!s->is_string() || s->get_ref<const std::string&>().size() > RequestParams::kMaxIdBytes)
      return ServiceReply::Failure(ReasonCodes::kMalformedRequest, "sessionId must be a session token");
    sessionId = s->get<std::string>();
  }
  const engine::Json noData = engine::Json::object();
  const engine::Json* data = &noData;
  if (auto d = request.find("data"); d != request.end() && !d->is_null()) {
    if (!d->is_object()) return ServiceReply::Failure(ReasonCodes::kMalformedRequest, "data must be a JSON object");
    data = &*d;
  }

  const OperationTable::Entry* entry = operations_.Find(operation);
  if (entry == nullptr)
    return ServiceReply::Failure(ReasonCodes::kUnknownOperation, "No operation \"" + operation + "\"");
  if (!IsOpen()) return ServiceReply::Failure(ReasonCodes::kStoreFailure, "The backend store is not open");

  const int64_t now = Now();
  try {
    Begin();
  } catch (const StoreError& e) {
    return StoreFailure(e);
  }
  try {
    const RequestParams params(*data);
    RequestContext ctx{*stores_, options_, scripts_, now, params, sessionId, std::nullopt, rules_};
    const auto idleMs = static_cast<int64_t>(options_.sessionIdleSeconds * 1000.0);
    if (!sessionId.empty()) ctx.session = stores_->sessions.Resolve(sessionId, now, idleMs);
    if (entry->access == OperationTable::Access::Session && !ctx.session)
      throw ServiceError(ReasonCodes::kNoSession, "No session");
    engine::Json result = entry->handler(ctx);
    db_.Exec("COMMIT");
    return ServiceReply::Success(result);
  } catch (const ServiceError& e) {
    Rollback();
    return ServiceReply::Failure(e.code(), e.what());
  } catch (const StoreError& e) {
    Rollback();
    return StoreFailure(e);
  } catch (const std::exception& e) {
    Rollback();
    return ServiceReply::Failure(ReasonCodes::kStoreFailure, std::string("Backend failure: ") + e.what());
  }
}

void BackendService::Transact(const std::function<void(BackendStores& stores, int64_t now)>& work) {
  if (!IsOpen()) throw StoreError("the backend store is not open", false);
  Begin();
  try {
    work(*stores_, Now());
    db_.Exec("COMMIT");
  } catch (...) {
    Rollback();
    throw;
  }
}

}  // namespace services::backend
