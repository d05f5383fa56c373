#pragma once
// The local backend service: profiles, identities, sessions, entities, user singletons,
// leaderboards, statistics, experience levels, server scripts and the mail outbox, kept in
// one SQLite store file that several processes may share.
//
// Its core is a plain request/reply function over JSON, whatever carries the requests:
//   request  {"operation": "<name>", "sessionId": "<token or empty>", "data": {...}}
//   reply    ServiceReply (status and body, see ServiceReply.h)
// Each request runs in one transaction: it changes everything it asked for, or nothing.
// Operations that only read run in read transactions, which in the store's write-ahead log
// neither wait for nor block the other processes' writes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "services/backend/BackendOptions.h"
#include "services/backend/DataRules.h"
#include "services/backend/OperationTable.h"
#include "services/backend/RequestContext.h"
#include "services/backend/ServiceReply.h"
#include "services/backend/SqlConnection.h"
#include "services/backend/StoreError.h"
#include "services/backend/StoreLock.h"

namespace services::backend {

struct BackendStores;

class BackendService {
 public:
  // The server's clock, Unix milliseconds.
  using Clock = std::function<int64_t()>;

  BackendService();
  ~BackendService();
  BackendService(const BackendService&) = delete;
  BackendService& operator=(const BackendService&) = delete;

  // Opens (creating when missing) the store file named by the options and checks it (SQLite's
  // quick check); throws StoreError when it cannot. A damaged store (not a database, truncated,
  // or failing the check, then or during a request) is logged with its path, moved aside to
  // "<file>.corrupt[.N]" under the store's lock and replaced by an empty one; a process that
  // finds its store replaced by another opens the new one.
  void Open(const BackendOptions& options, Clock clock);
  void Close();
  bool IsOpen() const { return db_.IsOpen(); }
  // Where this process moved a damaged store, the last time it did.
  const std::optional<std::filesystem::path>& movedAsideTo() const { return movedAsideTo_; }

  ServiceReply Handle(const engine::Json& request);
  // The same for request text; text that is not a JSON object is a clear error reply.
  ServiceReply HandleText(std::string_view requestText);

  // Scripts run by "runScript"; a later registration of a name replaces the earlier one.
  void RegisterScript(const std::string& name, ScriptHandler handler);
  bool HasScript(const std::string& name) const { return scripts_.count(name) != 0; }
  // The write and read rules the operations enforce (set with the scripts).
  DataRules& rules() { return rules_; }
  std::vector<std::string> OperationNames() const { return operations_.Names(); }

  // Runs work on the store in one transaction (seeding, tools, tests); throws StoreError or
  // ServiceError, after rolling back.
  void Transact(const std::function<void(BackendStores& stores, int64_t now)>& work);

  const BackendOptions& options() const { return options_; }
  int64_t Now() const;

 private:
  void Begin(bool writes);
  void Commit();
  void Rollback();
  void OpenStore();
  // True when the file opened and passed; false with what is wrong when it is damaged.
  bool TryOpenStore(std::string& damage);
  void ReplaceDamaged(const std::string& damage);
  // The same, with the store's lock already held.
  void ReplaceDamagedLocked(const std::string& damage);
  void FollowReplacedStore();
  void RecoverFrom(const StoreError& e);
  ServiceReply Failed(const StoreError& e);

  BackendOptions options_;
  Clock clock_;
  SqlConnection db_;
  std::optional<FileIdentity> opened_;
  std::optional<std::filesystem::path> movedAsideTo_;
  std::unique_ptr<BackendStores> stores_;
  OperationTable operations_;
  ScriptTable scripts_;
  DataRules rules_;
};

}  // namespace services::backend
