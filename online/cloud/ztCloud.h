#pragma once
// The cloud client: the app's one way to the backend. It owns the process's backend client,
// signs the device in anonymously, keeps the authentication reply and the server's clock, and
// decides whether the session is live: for less than 1200 s, on the immune clock, after the end
// of the last successful call. Each operation sends one request and answers through its
// success callback (a CloudResult or a result record) or its failure callback (a CloudResult);
// either may be absent. All calls run on the main thread; replies arrive from the client's
// per-frame pump, never inside the call.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "online/cloud/AccountIdentities.h"
#include "online/cloud/CloudResult.h"
#include "online/cloud/CloudResultKeyPairs.h"
#include "online/cloud/CloudResultLeaderboard.h"
#include "online/cloud/CloudResultList.h"
#include "online/cloud/CloudResultUsers.h"
#include "online/cloud/CloudResultXPLevels.h"
#include "online/cloud/CloudUserInfo.h"
#include "online/cloud/IAccountService.h"
#include "online/cloud/ScriptParameters.h"

namespace services::backend {
class BackendClient;
}

namespace ZT::Cloud::API {

struct ztCloudState;

class ztCloud {
 public:
  static constexpr float SESSION_TIMEOUT = 1200.0f;

  template <class T>
  using Callback = std::function<void(const T&)>;

  // ---- Session and authentication ----
  // The client exists, the package holds its login and the session time has not run out.
  static bool IsAuthenticated();
  // Signs in anonymously unless a session is live (then answers at once with the stored reply).
  // While one sign-in is in flight, later callers are answered from its reply.
  static void Authenticate(CloudCallback succeeded, CloudCallback failed);
  // The profile id the package keeps on the device; creates the client when there is none.
  static std::string CloudUserId();

  // ---- Clocks ----
  static float remaingSessionTime();
  static float realtimeSinceAuthentication();
  static int64_t serverTime();
  static int64_t serverTimeEstimated();
  static int64_t GetCurrentUnixTimestampMillis();

  // Stamps the session: the end of a successful call.
  static void LogApiCall();
  // Keeps an authentication reply and the server time it gives.
  static void SetAuthenticationData(const std::string& responseJson);
  // The backend client, or none before the first sign-in or CloudUserId().
  static services::backend::BackendClient* _bc();
  // The backend client, created and initialised when there is none.
  static services::backend::BackendClient& Client();

  // ---- Player state ----
  static void GetUserAttributes(Callback<CloudResultKeyPairs> succeeded, CloudCallback failed);
  static void UpdateUserName(const std::string& userName, CloudCallback succeeded, CloudCallback failed);
  static void GetUserInfo(const std::string& profileId, Callback<CloudUserInfo> succeeded, CloudCallback failed);
  // Always asks for up to 100 matches; maxReturn is not sent.
  static void SearchUsers(const std::string& query, int32_t maxReturn, Callback<CloudResultUsers> succeeded,
                          CloudCallback failed);
  static void GetXpLevelsMetaData(Callback<CloudResultXPLevels> succeeded, CloudCallback failed);

  // ---- User singletons ----
  static void GetUserSingeltonData(const std::string& typeId, CloudCallback succeeded, CloudCallback failed);
  static void UpdateUserSingeltonData(const std::string& typeId, const std::string& json, CloudCallback succeeded,
                                      CloudCallback failed);

  // ---- Global entities ----
  static void CreateGlobalData(const std::string& type, const std::string& json, CloudCallback succeeded,
                               CloudCallback failed);
  static void UpdateGlobalData(const std::string& entityId, const std::string& json, CloudCallback succeeded,
                               CloudCallback failed);
  static void DeleteGlobalData(const std::string& entityId, CloudCallback succeeded, CloudCallback failed);
  static void GetGlobalData(const std::string& entityId, CloudCallback succeeded, CloudCallback failed);
  static void GetGlobalDataListByIndex(const std::string& indexId, int32_t maxReturn,
                                       Callback<CloudResultList> succeeded, CloudCallback failed);
  // An empty owner means the signed-in user.
  static void GetGlobalDataListByOwner(const std::string& owner, int32_t maxReturn, Callback<CloudResultList> succeeded,
                                       CloudCallback failed);
  static void GetGlobalDataListByOwnerType(const std::string& owner, const std::string& type, int32_t maxReturn,
                                           Callback<CloudResultList> succeeded, CloudCallback failed);

  // ---- Leaderboards ----
  static void PostToLeaderboard(const std::string& leaderboardId, int64_t score, const std::string& json,
                                CloudCallback succeeded, CloudCallback failed);
  static void RemoveFromLeaderboard(const std::string& leaderboardId, CloudCallback succeeded, CloudCallback failed);
  static void GetLeaderboardList(const std::string& leaderboardId, int32_t startIndex, int32_t endIndex,
                                 Callback<CloudResultLeaderboard> succeeded, CloudCallback failed);
  static void GetLeaderboardPlayerView(const std::string& leaderboardId, int32_t before, int32_t after,
                                       Callback<CloudResultLeaderboard> succeeded, CloudCallback failed);

  // ---- Scripts and statistics ----
  static void RunServerScript(const std::string& scriptName, const ScriptParameters& parameters,
                              CloudCallback succeeded, CloudCallback failed);
  static void IncrementGlobalStat(const std::string& statId, CloudCallback succeeded, CloudCallback failed);
  static void IncrementUserStat(const std::string& statId, CloudCallback succeeded, CloudCallback failed);

  // ---- Accounts and identities ----
  static void LinkAccount(const std::shared_ptr<IAccountService>& account, CloudCallback succeeded,
                          CloudCallback failed);
  // Signs in with the account's identity and makes its profile the device's. Without a live
  // session it signs in anonymously first. If the second, anonymous step fails, the previously
  // stored profile is put back and the session lapses, so the next call signs in consistently.
  static void RestoreAccount(const std::shared_ptr<IAccountService>& account, CloudCallback succeeded,
                             CloudCallback failed);
  static void GetAccountIdentities(Callback<AccountIdentities> identities, CloudCallback failed);

 private:
  static void OnAuthenticated(const std::string& reply);
  static void OnAuthenticationFailed(int reasonCode, const std::string& errorJson);
};

}  // namespace ZT::Cloud::API
