#pragma once
// The process's local backend: the service embedded in the app, opened on first use with the
// process's BackendOptions (engine::Static<BackendOptions>()), and the test hooks around it.
// It lives in a per-process slot of the running engine:
//
//   auto& backend = services::backend::LocalBackend::Instance();
//   backend.RegisterScript("trxConsumeVC", handler);
//
// The client package sends every request through Send(); the hooks act there, so a request
// that the network "lost" never reaches the service.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/backend/BackendSeeder.h"
#include "services/backend/BackendService.h"
#include "services/backend/OutboxStore.h"
#include "services/backend/RequestLog.h"
#include "services/backend/ServiceReply.h"

namespace services::backend {

class LocalBackend {
 public:
  // The backend as deployed: its server scripts (the rides service's) are there from the start.
  LocalBackend();
  static LocalBackend& Instance();

  // One request of the client package, answered at once (the package delays delivery).
  ServiceReply Send(const std::string& operation, const engine::Json& params, const std::string& sessionId);

  // Opens the service when it is not open yet; false (with an error logged once) when the store
  // cannot be opened.
  bool EnsureOpen();
  // The service, opened first.
  BackendService& service();

  void RegisterScript(const std::string& name, ScriptHandler handler);
  DataRules& rules() { return service_.rules(); }
  BackendSeeder seed();
  std::vector<OutboxMail> Outbox();

  // ---- Test hooks ----
  RequestLog& requestLog() { return log_; }
  // Every request fails with (900, kNetworkError) without reaching the service.
  void SetNetworkDown(bool down) { networkDown_ = down; }
  bool networkDown() const { return networkDown_; }
  // The named operation (or, for "runScript", the named script) fails with that code, the next
  // `times` requests or, with -1, until cleared.
  void FailOperation(const std::string& name, int reasonCode, const std::string& message = "Forced failure",
                     int times = -1);
  void ClearForcedFailures() { forced_.clear(); }
  // The named operation answers this reply instead of the service, the next `times` requests.
  void SetCannedReply(const std::string& name, ServiceReply reply, int times = 1);
  // Replies reach the client this many frames after the frame that sent them (0: the same pump).
  void SetReplyLatencyFrames(int frames) { latencyFrames_ = frames < 0 ? 0 : frames; }
  int replyLatencyFrames() const { return latencyFrames_; }

 private:
  struct Forced {
    int code;
    std::string message;
    int remaining;
  };
  struct Canned {
    ServiceReply reply;
    int remaining;
  };
  template <class T>
  static T* Take(std::map<std::string, T>& hooks, const std::string& operation, const engine::Json& params);

  BackendService service_;
  bool openFailed_ = false;
  RequestLog log_;
  bool networkDown_ = false;
  std::map<std::string, Forced> forced_;
  std::map<std::string, Canned> canned_;
  int latencyFrames_ = 0;
};

}  // namespace services::backend
