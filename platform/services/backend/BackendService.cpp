/*
 * Carries a JSON request through one database transaction to its registered handler and turns the
 * outcome into a reply, while keeping the store usable when its file is damaged or replaced by
 * another process. Handle checks the request's shape, follows a replaced store, begins, resolves
 * the session, runs the handler and then commits or rolls back. Transact gives direct work the
 * same frame but throws where Handle replies. The connection, the stores built over it and the
 * identity of the opened file change together, and Open has to succeed before either entry point
 * will work.
 */
#include "services/backend/BackendService.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/log/Log.h"
#include "engine/storage/CorruptFile.h"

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
#include "services/backend/StoreLock.h"
#include "services/backend/StoreSchema.h"

namespace services::backend {

namespace {

constexpr size_t kMaxRequestBytes = size_t{8} * 1024 * 1024;
// SQLite's companions of the store file; moved aside with it.
const std::vector<std::string> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Busy has its own reason code, so a caller can tell a store that is held elsewhere from one that
// failed.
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
  // Cleared before OpenStore, which may set it again when the file turns out to be damaged.
  movedAsideTo_.reset();
  OpenStore();
}

void BackendService::Close() {
  stores_.reset();
  db_.Close();
  opened_.reset();
}

void BackendService::OpenStore() {
  // Opening is serialised across the processes that share the store (under its lock), so none
  // of them opens the file while another checks it, creates its schema or moves it aside.
  // An in-memory store (tests) has no file to share and no lock file beside it.
  std::optional<StoreLock> lock;
  if (options_.storePath != ":memory:") lock.emplace(options_.storePath);
  std::string damage;
  // The lock is still held here, hence the Locked variant; ReplaceDamaged would take the same lock
  // a second time.
  if (TryOpenStore(damage)) return;
  ReplaceDamagedLocked(damage);
}

// A StoreError that does not mean damage closes the connection and is thrown on, so false stands
// for damage alone. The connection may then still be open, and the caller closes it.
bool BackendService::TryOpenStore(std::string& damage) {
  stores_.reset();
  // The file as it was when opened: the one to move aside if it turns out damaged.
  opened_ = FileIdentity::Of(options_.storePath);
  try {
    db_.Open(options_.storePath, options_.busyTimeoutMs);
    if (!opened_) opened_ = FileIdentity::Of(options_.storePath);  // made just now
    damage = db_.QuickCheck();
    if (!damage.empty()) {
      damage = "integrity check failed: " + damage;
    } else {
      // The schema is created only on a file that passed the check, and the stores are built after
      // their tables exist.
      StoreSchema::Create(db_);
      stores_ = std::make_unique<BackendStores>(db_, options_);
      return true;
    }
  } catch (const StoreError& e) {
    if (!e.damaged()) {
      db_.CloseKeepingFiles();
      throw;
    }
    damage = e.what();
  }
  return false;
}

void BackendService::ReplaceDamaged(const std::string& damage) {
  StoreLock lock(options_.storePath);
  ReplaceDamagedLocked(damage);
}

void BackendService::ReplaceDamagedLocked(const std::string& damage) {
  const std::string where = options_.storePath.string();
  // Copied first, because opened_ is cleared below and set anew by TryOpenStore.
  const std::optional<FileIdentity> damaged = opened_;
  db_.CloseKeepingFiles();
  opened_.reset();
  // The file is moved only while the path still holds the one this process found damaged. If two
  // processes meet the same damage, the first to get the lock moves it and creates a new store;
  // the second then sees another identity and opens that store instead of moving it aside too.
  if (damaged && FileIdentity::Of(options_.storePath) == damaged) {
    std::string moveError;
    auto moved = engine::MoveAsideCorrupt(options_.storePath, kCompanionSuffixes, moveError);
    if (!moved)
      throw StoreError("the backend store " + where + " is damaged (" + damage + ") and could not be moved aside (" +
                           moveError + ")",
                       false, true);
    movedAsideTo_ = moved;
    engine::Log::Error("the backend store " + where + " is damaged (" + damage + "); moved it to " + moved->string() +
                       " and starting empty");
  } else {
    engine::Log::Warning("the backend store " + where + " was replaced by another process; opening the new one");
  }
  std::string again;
  // One retry only: a second damaged result closes the connection and throws, so this cannot loop.
  if (!TryOpenStore(again)) {
    db_.CloseKeepingFiles();
    opened_.reset();
    throw StoreError("the backend store " + where + " is still damaged after it was replaced (" + again + ")", false,
                     true);
  }
}

void BackendService::FollowReplacedStore() {
  if (FileIdentity::Of(options_.storePath) == opened_) return;
  // Another process moved a damaged store aside (or the file was removed): open what the name
  // now holds, a new store when nothing.
  db_.CloseKeepingFiles();
  opened_.reset();
  OpenStore();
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

// BEGIN IMMEDIATE takes SQLite's write lock at once, so a busy store shows up here and not halfway
// through a handler, when a read would have to become a write.
void BackendService::Begin(bool writes) { db_.Prepare(writes ? "BEGIN IMMEDIATE" : "BEGIN").Run(); }

void BackendService::Commit() { db_.Prepare("COMMIT").Run(); }

// SQLite can end a transaction itself after some errors, hence the test. A failing rollback is
// swallowed so that the error which led here is the one reported.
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
  // Points at the empty default or into the request itself, which avoids a copy; both outlive the
  // handler call.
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
  const auto idleMs = static_cast<int64_t>(options_.sessionIdleSeconds * 1000.0);
  // Capped at half the idle time, so a session in steady use is sighted before it runs out. With
  // 60 idle seconds and 45 touch seconds this is min(45000, 30000) = 30000 ms.
  const int64_t touchMs = std::min(options_.sessionTouchSeconds * 1000, idleMs / 2);
  // An operation that only reads takes a read transaction, unless its session is due a
  // sighting (or has gone idle), which is a write.
  bool writes = entry->effect == OperationTable::Effect::Writes;
  try {
    FollowReplacedStore();
    // Asked before Begin, since the kind of transaction has to be known when it starts; Resolve is
    // later told which kind it got.
    if (!writes) writes = stores_->sessions.ResolveWrites(sessionId, now, touchMs);
    Begin(writes);
  } catch (const StoreError& e) {
    return Failed(e);
  }
  try {
    const RequestParams params(*data);
    RequestContext ctx{*stores_, options_, scripts_, now, params, sessionId, std::nullopt, rules_, std::nullopt};
    if (!sessionId.empty()) ctx.session = stores_->sessions.Resolve(sessionId, now, idleMs, touchMs, writes);
    if (entry->access == OperationTable::Access::Session && !ctx.session)
      throw ServiceError(ReasonCodes::kNoSession, "No session");
    engine::Json result = entry->handler(ctx);
    // Committed before the success reply is built, so a commit that throws ends in the StoreError
    // branch and the client is not told of success.
    Commit();
    return ctx.replyText ? ServiceReply::SuccessText(*ctx.replyText) : ServiceReply::Success(result);
  } catch (const ServiceError& e) {
    // Some refusals must leave what they wrote in place. They are committed, and if that commit
    // fails, the store failure is reported instead of the refusal.
    if (!e.keepsChanges()) {
      Rollback();
    } else {
      try {
        Commit();
      } catch (const StoreError& failed) {
        Rollback();
        return Failed(failed);
      }
    }
    return ServiceReply::Failure(e.code(), e.what());
  } catch (const StoreError& e) {
    // Rolled back before Failed, which may close this connection and open another store.
    Rollback();
    return Failed(e);
  } catch (const std::exception& e) {
    Rollback();
    return ServiceReply::Failure(ReasonCodes::kStoreFailure, std::string("Backend failure: ") + e.what());
  }
}

void BackendService::Transact(const std::function<void(BackendStores& stores, int64_t now)>& work) {
  if (!IsOpen()) throw StoreError("the backend store is not open", false);
  FollowReplacedStore();
  Begin(true);
  try {
    work(*stores_, Now());
    Commit();
  } catch (const StoreError& e) {
    Rollback();
    // The error is rethrown even after a successful recovery: the work is not run again on the
    // new, empty store.
    if (e.damaged()) RecoverFrom(e);
    throw;
  } catch (...) {
    Rollback();
    throw;
  }
}

ServiceReply BackendService::Failed(const StoreError& e) {
  if (e.damaged()) RecoverFrom(e);
  return StoreFailure(e);
}

void BackendService::RecoverFrom(const StoreError& e) {
  // A replacement that failed inside FollowReplacedStore has already closed the connection and
  // reports damage again; stopping here avoids a second attempt.
  if (!db_.IsOpen()) return;
  try {
    ReplaceDamaged(e.what());
  } catch (const StoreError& failed) {
    // The store stays closed, so later requests get a "not open" failure until Open is called
    // again.
    Close();
    engine::Log::Error(failed.what());
  }
}

}  // namespace services::backend
