#pragma once
// The backend client package: a component created at run time on an object that survives
// scene loads. Requests are queued and sent at the next pump (its Update, once a frame); their
// replies come back from a later pump, in request order, on the main thread, never inside the
// call that made the request.
//
// It keeps the device's anonymous id, profile id and authentication type in the stored
// preferences ("bc.anonymousId", "bc.profileId", "bc.authType") and its session in memory.
//
// Success callbacks receive the whole reply text ({"data":...,"status":200}); failure
// callbacks receive (status, reason code, error JSON text).

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Json.h"
#include "services/backend/ClientSettings.h"

namespace services::backend {

class BackendClient : public engine::Behaviour {
 public:
  using SuccessCallback = std::function<void(const std::string& reply)>;
  using FailureCallback = std::function<void(int status, int reasonCode, const std::string& errorJson)>;

  static constexpr const char* kProfileIdKey = "bc.profileId";
  static constexpr const char* kAnonymousIdKey = "bc.anonymousId";
  static constexpr const char* kAuthTypeKey = "bc.authType";

  ~BackendClient() override;

  // ---- Configuration ----
  // With the services file's settings.
  void Initialize();
  void Initialize(const ClientSettings& settings);
  bool IsInitialized() const { return initialized_; }
  // Holds the session of a successful authentication.
  bool IsAuthenticated() const { return !sessionId_.empty(); }

  // ---- Stored identity ----
  std::string GetStoredProfileId() const;
  std::string GetStoredAnonymousId() const;
  std::string GetStoredAuthenticationType() const;
  void SetStoredProfileId(const std::string& profileId);
  void SetStoredAnonymousId(const std::string& anonymousId);
  void SetStoredAuthenticationType(const std::string& type);
  void ResetStoredProfileId();
  void ResetStoredAnonymousId();
  void ResetStoredAuthenticationType();
  // A fresh anonymous id for this device, stored.
  std::string GenerateAnonymousId();

  // ---- Authentication: a success stores the profile id and type and keeps the session ----
  // With the stored ids; a fresh anonymous id when none is stored.
  void AuthenticateAnonymous(bool forceCreate, SuccessCallback succeeded, FailureCallback failed);
  // The password is wiped once the request has been sent.
  void AuthenticateEmailPassword(const std::string& email, std::string password, bool forceCreate,
                                 SuccessCallback succeeded, FailureCallback failed);

  // ---- Everything else ----
  // Parameters holding a "password" member have it wiped once sent.
  void SendRequest(const std::string& operation, engine::Json params, SuccessCallback succeeded,
                   FailureCallback failed);
  // Keeps the service's session alive; nothing else.
  void Heartbeat(SuccessCallback succeeded, FailureCallback failed);

  // Requests queued or on their way.
  size_t pendingCount() const { return queued_.size() + inFlight_.size(); }

  void Update() override;

 private:
  enum class Kind { Plain, Authentication };
  struct Request {
    std::string operation;
    engine::Json params;
    Kind kind = Kind::Plain;
    SuccessCallback succeeded;
    FailureCallback failed;
  };
  struct Reply {
    Request request;
    int status = 0;
    int reasonCode = 0;
    std::string body;
    uint64_t dueFrame = 0;
  };

  void Queue(std::string operation, engine::Json params, Kind kind, SuccessCallback succeeded, FailureCallback failed);
  void Deliver(Reply& reply);
  void TakeAuthentication(const std::string& body);

  bool initialized_ = false;
  ClientSettings settings_;
  std::string sessionId_;
  std::deque<Request> queued_;
  std::deque<Reply> inFlight_;
};

}  // namespace services::backend
