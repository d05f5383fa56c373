/*
 * Carries requests to the in-process backend and brings the replies back, spread over frames. The
 * public calls only fill queued_ through Queue; Update sends what is there, parks the answers in
 * inFlight_ until their due frame and hands them to Deliver, which runs the caller's callbacks. A
 * successful sign-in passes through TakeAuthentication first, and the session id it leaves in
 * sessionId_ goes out with later sends. Nothing moves unless Update keeps being called.
 */
#include "services/backend/BackendClient.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/backend/LocalBackend.h"
#include "services/backend/RandomId.h"
#include "services/backend/SafeJson.h"
#include "services/backend/Secret.h"

namespace services::backend {

KIVRA_REGISTER_COMPONENT(BackendClient, engine::Behaviour) {}

// Requests still queued or awaiting delivery are dropped here without either callback being
// called. inFlight_ needs no wiping, because Update clears a request's passwords before moving it
// there.
BackendClient::~BackendClient() {
  // Queued passwords never leave memory uncleared.
  for (auto& r : queued_) Secret::WipePasswords(r.params);
  Secret::Wipe(settings_.secret);
}

void BackendClient::Initialize() { Initialize(ClientSettings::FromServicesConfig()); }

void BackendClient::Initialize(const ClientSettings& settings) {
  // Wiped before the assignment, which would otherwise overwrite or free the old secret's buffer
  // without clearing it.
  Secret::Wipe(settings_.secret);
  settings_ = settings;
  initialized_ = true;
}

std::string BackendClient::GetStoredProfileId() const { return engine::PlayerPrefs::GetString(kProfileIdKey); }
std::string BackendClient::GetStoredAnonymousId() const { return engine::PlayerPrefs::GetString(kAnonymousIdKey); }
std::string BackendClient::GetStoredAuthenticationType() const { return engine::PlayerPrefs::GetString(kAuthTypeKey); }
void BackendClient::SetStoredProfileId(const std::string& id) { engine::PlayerPrefs::SetString(kProfileIdKey, id); }
void BackendClient::SetStoredAnonymousId(const std::string& id) { engine::PlayerPrefs::SetString(kAnonymousIdKey, id); }
void BackendClient::SetStoredAuthenticationType(const std::string& type) {
  engine::PlayerPrefs::SetString(kAuthTypeKey, type);
}
void BackendClient::ResetStoredProfileId() { engine::PlayerPrefs::SetString(kProfileIdKey, ""); }
// Stores an empty string rather than removing the key; AuthenticateAnonymous takes an empty id as
// none and generates a new one.
void BackendClient::ResetStoredAnonymousId() { engine::PlayerPrefs::SetString(kAnonymousIdKey, ""); }
void BackendClient::ResetStoredAuthenticationType() { engine::PlayerPrefs::SetString(kAuthTypeKey, ""); }

std::string BackendClient::GenerateAnonymousId() {
  std::string id = RandomId::Guid();
  SetStoredAnonymousId(id);
  return id;
}

void BackendClient::AuthenticateAnonymous(bool forceCreate, SuccessCallback succeeded, FailureCallback failed) {
  std::string anonymousId = GetStoredAnonymousId();
  if (anonymousId.empty()) anonymousId = GenerateAnonymousId();
  engine::Json params = engine::Json::object();
  params["anonymousId"] = anonymousId;
  // May be empty, on a device that has not signed in yet; the service then goes by the anonymous
  // id alone.
  params["profileId"] = GetStoredProfileId();
  params["forceCreate"] = forceCreate;
  Queue("authenticateAnonymous", std::move(params), Kind::Authentication, std::move(succeeded), std::move(failed));
}

void BackendClient::AuthenticateEmailPassword(const std::string& email, std::string password, bool forceCreate,
                                              SuccessCallback succeeded, FailureCallback failed) {
  engine::Json params = engine::Json::object();
  params["email"] = email;
  params["password"] = password;
  params["forceCreate"] = forceCreate;
  // Clears only this function's copy. The one in params has to live until Update has sent it, and
  // is wiped there.
  Secret::Wipe(password);
  Queue("authenticateEmailPassword", std::move(params), Kind::Authentication, std::move(succeeded), std::move(failed));
}

void BackendClient::SendRequest(const std::string& operation, engine::Json params, SuccessCallback succeeded,
                                FailureCallback failed) {
  // Anything but an object, null included, is sent as an empty object.
  if (!params.is_object()) params = engine::Json::object();
  Queue(operation, std::move(params), Kind::Plain, std::move(succeeded), std::move(failed));
}

void BackendClient::Heartbeat(SuccessCallback succeeded, FailureCallback failed) {
  Queue("heartbeat", engine::Json::object(), Kind::Plain, std::move(succeeded), std::move(failed));
}

void BackendClient::Queue(std::string operation, engine::Json params, Kind kind, SuccessCallback succeeded,
                          FailureCallback failed) {
  queued_.push_back(Request{std::move(operation), std::move(params), kind, std::move(succeeded), std::move(failed)});
}

void BackendClient::Update() {
  const uint64_t frame = engine::Engine::Current().time().frameCount;
  LocalBackend& backend = LocalBackend::Instance();
  // Send what was queued before this pump; requests made by the callbacks below wait for the next.
  std::deque<Request> sending;
  sending.swap(queued_);
  for (Request& request : sending) {
    // The session id is read at sending time, not when the request was queued. A request sent in
    // the same pump as a sign-in therefore still carries the earlier session, since the sign-in's
    // reply is delivered only after this loop.
    ServiceReply reply = backend.Send(request.operation, request.params, sessionId_);
    // Must come after Send, which needs the password, and before the request is kept in inFlight_
    // for its callbacks.
    Secret::WipePasswords(request.params);
    inFlight_.push_back(Reply{std::move(request), reply.status, reply.reasonCode, std::move(reply.body),
                              frame + static_cast<uint64_t>(backend.replyLatencyFrames())});
  }
  // Becomes null if a callback destroys this component, so the loop can stop before it touches
  // inFlight_ again.
  engine::Ref<BackendClient> self(this);
  // Only the front is examined, which keeps replies in request order. With a latency of 2, a
  // request sent in frame 10 is delivered by the first pump at frame 12 or later.
  while (!inFlight_.empty() && inFlight_.front().dueFrame <= frame) {
    // Taken out of the queue first, so the reply and its running callback live on this stack even
    // if the client is destroyed meanwhile.
    Reply reply = std::move(inFlight_.front());
    inFlight_.pop_front();
    Deliver(reply);
    if (!self) return;  // a callback destroyed the client
  }
}

// Tolerates a malformed body: missing or non-string members read as empty. Without a session id
// the client counts as not authenticated; without a profile id the stored one is kept.
void BackendClient::TakeAuthentication(const std::string& body) {
  auto parsed = SafeJson::Parse(body);
  const engine::Json* data = nullptr;
  if (parsed && parsed->is_object() && parsed->contains("data") && (*parsed)["data"].is_object())
    data = &(*parsed)["data"];
  auto text = [data](const char* name) {
    if (data == nullptr) return std::string();
    auto it = data->find(name);
    return (it != data->end() && it->is_string()) ? it->get<std::string>() : std::string();
  };
  sessionId_ = text("sessionId");
  const std::string profileId = text("profileId");
  if (!profileId.empty()) SetStoredProfileId(profileId);
  const std::string type = text("authenticationType");
  SetStoredAuthenticationType(type.empty() ? "Anonymous" : type);
}

void BackendClient::Deliver(Reply& reply) {
  // An exception from one callback is logged and goes no further, so Update can still deliver the
  // replies behind it.
  try {
    if (reply.status == 200) {
      // Done before the success callback, which can then already see the new session and stored
      // ids and queue requests that will use them.
      if (reply.request.kind == Kind::Authentication) TakeAuthentication(reply.body);
      if (reply.request.succeeded) reply.request.succeeded(reply.body);
    } else {
      // A refused sign-in changed nothing on the service: the earlier session, if any, stays.
      if (reply.request.failed) reply.request.failed(reply.status, reply.reasonCode, reply.body);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("a backend reply handler failed: ") + e.what());
  } catch (...) {
    engine::Log::Error("a backend reply handler failed");
  }
}

}  // namespace services::backend
