/*
 * Signs the device in, keeps the reply and the clock stamps in one shared state object, and judges
 * from them whether the session is live. Authenticate() queues its callers; the first one starts
 * the request, and OnAuthenticated() or OnAuthenticationFailed() answers the whole queue. A live
 * session needs both the backend client's own login and a recent LogApiCall() stamp, which a
 * sign-in sets only after its callbacks have run. RestoreAccount() chains an identity sign-in and
 * an anonymous one on top of this.
 */
#include "online/cloud/ztCloud.h"

#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/AsciiText.h"
#include "online/cloud/CloudJson.h"
#include "online/cloud/CloudRequest.h"
#include "online/cloud/ztCloudState.h"
#include "services/backend/BackendClient.h"

namespace ZT::Cloud::API {

namespace {

ztCloudState& State() { return engine::Static<ztCloudState>(); }

// Stamps and the times measured from them must both come from this clock; a stamp compared with
// DeviceUtcMillis() would give a meaningless difference.
int64_t ImmuneNow() { return engine::Engine::Current().ImmuneUtcMillis(); }

// A caller's callback that throws must not keep the other callers from their answers.
void Answer(const CloudCallback& callback, const CloudResult& result) {
  if (!callback) return;
  try {
    callback(result);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("a sign-in callback failed: ") + e.what());
  } catch (...) {
    engine::Log::Error("a sign-in callback failed");
  }
}

}  // namespace

services::backend::BackendClient* ztCloud::_bc() { return State()._bc.get(); }

services::backend::BackendClient& ztCloud::Client() {
  ztCloudState& s = State();
  if (!s._bc) {
    engine::GameObject* host = engine::GameObject::Create("CloudClient");
    engine::DontDestroyOnLoad(host);
    auto* client = host->AddComponent<services::backend::BackendClient>();
    client->Initialize();
    s._bc = client;
  }
  return *s._bc;
}

// ---- Session ----

float ztCloud::remaingSessionTime() {
  const ztCloudState& s = State();
  // No stamp yet, or one cleared by a failed restore: no session time is left.
  if (s._lastApiCall == ztCloudState::kMinimumDate) return 0.0f;
  // Subtracted as 64-bit integers and divided as double, so only the small result is narrowed to
  // float. 300000 ms after the stamp gives 300 s elapsed and 900 s remaining; from 1200 s on the
  // result is held at 0.
  const float elapsed = static_cast<float>(static_cast<double>(ImmuneNow() - s._lastApiCall) / 1000.0);
  const float remaining = SESSION_TIMEOUT - elapsed;
  return remaining > 0.0f ? remaining : 0.0f;
}

bool ztCloud::IsAuthenticated() {
  // Asks _bc() and not Client(), so that a mere check does not create the client.
  services::backend::BackendClient* bc = _bc();
  return bc != nullptr && bc->IsAuthenticated() && remaingSessionTime() > 0.0f;
}

void ztCloud::LogApiCall() { State()._lastApiCall = ImmuneNow(); }

std::string ztCloud::CloudUserId() { return Client().GetStoredProfileId(); }

// ---- Clocks ----

float ztCloud::realtimeSinceAuthentication() {
  const ztCloudState& s = State();
  // -1 tells "no sign-in yet" apart from a sign-in this very moment, which gives 0.
  if (s._authTime == ztCloudState::kMinimumDate) return -1.0f;
  return static_cast<float>(static_cast<double>(ImmuneNow() - s._authTime) / 1000.0);
}

int64_t ztCloud::serverTime() {
  if (!IsAuthenticated()) return 0;
  // Counted from the sign-in, not from the last call, so LogApiCall() prolongs the session without
  // moving this clock. With 1000000 at sign-in, 2.5 s later the result is 1002500.
  const float milliseconds = realtimeSinceAuthentication() * 1000.0f;
  return State()._serverTimeAtAuthentication + static_cast<int64_t>(milliseconds);
}

int64_t ztCloud::serverTimeEstimated() {
  const int64_t server = serverTime();
  return server > 0 ? server : GetCurrentUnixTimestampMillis();
}

int64_t ztCloud::GetCurrentUnixTimestampMillis() { return engine::Engine::Current().DeviceUtcMillis(); }

void ztCloud::SetAuthenticationData(const std::string& responseJson) {
  ztCloudState& s = State();
  s._authenticationData = responseJson;
  s._authTime = ImmuneNow();
  auto reply = CloudJson::Parse(responseJson);
  if (!reply) return;
  const auto serverTimeText = CloudJson::Text(CloudJson::Member(CloudJson::Data(*reply), "server_time"));
  // Read as a double, so the range is checked before the cast: int64_t ends near 9.223e18 and a
  // cast beyond that is undefined. NaN fails the comparison as well.
  const auto parsed = CloudJson::ParseDouble(serverTimeText);
  // Only a value that fits the milliseconds replaces the last one.
  if (parsed && std::fabs(*parsed) < 9.2e18) s._serverTimeAtAuthentication = static_cast<int64_t>(*parsed);
}

// ---- Authentication ----

void ztCloud::Authenticate(CloudCallback succeeded, CloudCallback failed) {
  services::backend::BackendClient& bc = Client();
  ztCloudState& s = State();
  if (IsAuthenticated()) {
    Answer(succeeded, CloudResult(s._authenticationData, std::nullopt, 0));
    return;
  }
  // Queued before the phase is checked, so the caller that starts the request waits in the same
  // list as those who join it.
  s.authWaiters.push_back({std::move(succeeded), std::move(failed)});
  if (s.authPhase != ztCloudState::AuthPhase::Idle) return;
  s.authPhase = ztCloudState::AuthPhase::InFlight;
  if (!bc.IsInitialized()) bc.Initialize();
  // The stored ids are used only as a pair. When either is missing, the other and the stored type
  // are dropped too, so a leftover id is not mixed with a new one.
  if (bc.GetStoredAnonymousId().empty() || bc.GetStoredProfileId().empty()) {
    bc.ResetStoredProfileId();
    bc.ResetStoredAnonymousId();
    bc.ResetStoredAuthenticationType();
  }
  bc.AuthenticateAnonymous(
      true, [](const std::string& reply) { OnAuthenticated(reply); },
      [](int, int reasonCode, const std::string& errorJson) { OnAuthenticationFailed(reasonCode, errorJson); });
}

void ztCloud::OnAuthenticated(const std::string& reply) {
  SetAuthenticationData(reply);
  engine::PlayerPrefs::Save();
  ztCloudState& s = State();
  const CloudResult result(s._authenticationData, std::nullopt, 0);
  // Callers that arrive while these run (IsAuthenticated() is still false until the stamp
  // below) join this list and are answered from the same reply.
  s.authPhase = ztCloudState::AuthPhase::Delivering;
  // NOLINTNEXTLINE(modernize-loop-convert): the list may grow while it runs; iterators would dangle
  for (size_t i = 0; i < s.authWaiters.size(); ++i) {
    // Copied out first: a callback that calls Authenticate() may grow the vector and move its
    // elements while it runs.
    const CloudCallback callback = s.authWaiters[i].succeeded;
    Answer(callback, result);
  }
  s.authWaiters.clear();
  s.authPhase = ztCloudState::AuthPhase::Idle;
  // Stamped last. An earlier stamp would make the session live while callbacks run, and new
  // callers would be answered inside their own call instead of through the list.
  LogApiCall();
}

void ztCloud::OnAuthenticationFailed(int reasonCode, const std::string& errorJson) {
  ztCloudState& s = State();
  std::vector<ztCloudState::AuthWaiter> waiters;
  // The list is taken and the phase freed before anyone is answered, so a failure callback may
  // call Authenticate() again and start a new request.
  waiters.swap(s.authWaiters);
  s.authPhase = ztCloudState::AuthPhase::Idle;
  const CloudResult result = CloudRequest::BackendFailure(reasonCode, errorJson);
  for (const auto& waiter : waiters) Answer(waiter.failed, result);
}

// ---- Accounts ----

void ztCloud::LinkAccount(const std::shared_ptr<IAccountService>& account, CloudCallback succeeded,
                          CloudCallback failed) {
  if (!account) return;
  account->LinkAccount(std::move(succeeded), std::move(failed));
}

void ztCloud::RestoreAccount(const std::shared_ptr<IAccountService>& account, CloudCallback succeeded,
                             CloudCallback failed) {
  if (!account) return;
  // Holds the account and callbacks by value, since it may run on a later frame, when the caller's
  // own references are gone.
  auto restore = [account, succeeded, failed] {
    services::backend::BackendClient& bc = Client();
    // Read before the identity sign-in, which replaces the stored profile; the failure branch of
    // the second step puts these back.
    const std::string previousProfile = bc.GetStoredProfileId();
    const std::string previousType = bc.GetStoredAuthenticationType();
    account->AuthenticateInCloud(
        [succeeded, failed, previousProfile, previousType](const CloudResult&) {
          // The identity's profile is now the package's: sign in to it anonymously, without the
          // id reset, so that this device's anonymous id joins the restored profile.
          Client().AuthenticateAnonymous(
              true,
              [succeeded](const std::string& reply) {
                SetAuthenticationData(reply);
                engine::PlayerPrefs::Save();
                if (succeeded) succeeded(CloudResult(reply, std::nullopt, 0));
                LogApiCall();
              },
              [failed, previousProfile, previousType](int, int reasonCode, const std::string& errorJson) {
                services::backend::BackendClient& client = Client();
                client.SetStoredProfileId(previousProfile);
                client.SetStoredAuthenticationType(previousType);
                engine::PlayerPrefs::Save();
                // Cleared before failed runs, so a retry from that callback signs in with the ids
                // just put back instead of being answered from the stored reply.
                State()._lastApiCall = ztCloudState::kMinimumDate;
                if (failed) failed(CloudRequest::BackendFailure(reasonCode, errorJson));
              });
        },
        failed);
  };
  if (IsAuthenticated()) {
    restore();
    return;
  }
  // The session is stamped only after the sign-in's callbacks return: restore on the next frame.
  Authenticate([restore](const CloudResult&) { engine::Engine::Current().Post(restore); }, failed);
}

void ztCloud::GetAccountIdentities(Callback<AccountIdentities> identities, CloudCallback failed) {
  CloudRequest::Send(
      "getIdentities", engine::Json::object(),
      [identities](const std::string&, const engine::Json& reply) {
        AccountIdentities result;
        services::backend::BackendClient& bc = Client();
        result.deviceAnonymousId = bc.GetStoredAnonymousId();
        result.profileId = bc.GetStoredProfileId();
        const engine::Json* list = CloudJson::Member(CloudJson::Data(reply), "identities");
        // Without an identities object the record still goes out, with the device's own ids and no
        // services.
        if (list != nullptr && list->is_object()) {
          for (const auto& [type, value] : list->items()) {
            result.accountServices.push_back(type);
            if (engine::AsciiText::EqualsIgnoreCase(type, "email")) result.email = CloudJson::Text(&value);
          }
        }
        if (identities) identities(result);
      },
      std::move(failed));
}

}  // namespace ZT::Cloud::API
