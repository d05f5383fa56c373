/*
 * Keeps the launch counters, version records and user id in PlayerPrefs and mirrors the update
 * flag and the id in ZtApiState. Update does the whole job once per process; InitUserId handles
 * the id alone.
 */
#include "framework/core/SessionData.h"

#include <climits>

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/Random.h"
#include "framework/core/ZtApi.h"
#include "framework/core/ZtApiState.h"

namespace Zentor::Internal {

namespace {
// Stops at INT_MAX, because signed overflow is undefined.
int Incremented(int value) { return value < INT_MAX ? value + 1 : value; }
}  // namespace

void SessionData::Update(const std::string& appVersion) {
  auto& s = engine::Static<ZtApiState>();
  if (s.sessionDataDone) return;
  s.sessionDataDone = true;
  using engine::PlayerPrefs;
  PlayerPrefs::SetInt(ZtApi::kBootsKey, Incremented(PlayerPrefs::GetInt(ZtApi::kBootsKey, 0)));
  if (!appVersion.empty()) {
    if (PlayerPrefs::GetString(ZtApi::kFirstVersionKey).empty())
      PlayerPrefs::SetString(ZtApi::kFirstVersionKey, appVersion);
    // Read before it is overwritten below. A stored "1.2" with appVersion "1.3" counts as an
    // update; an empty record, as on a first launch, does not.
    const std::string last = PlayerPrefs::GetString(ZtApi::kLastVersionKey);
    if (!last.empty() && last != appVersion) {
      s.isUpdateSession = true;
      PlayerPrefs::SetInt(ZtApi::kUpdatesKey, Incremented(PlayerPrefs::GetInt(ZtApi::kUpdatesKey, 0)));
    }
    PlayerPrefs::SetString(ZtApi::kLastVersionKey, appVersion);
  }
  // One commit for the launch's records and a new user id (disk syncs bound the start-up).
  AssignUserId();
  PlayerPrefs::Save();
}

void SessionData::InitUserId() {
  if (AssignUserId()) engine::PlayerPrefs::Save();
}

bool SessionData::AssignUserId() {
  auto& s = engine::Static<ZtApiState>();
  s.userID = engine::PlayerPrefs::GetString(ZtApi::C_UID);
  if (!s.userID.empty()) return false;
  const int64_t seconds = ZtApi::GetTimeMillis() / 1000;
  const int a = engine::Random::Range(1000, 1000000);
  const int b = engine::Random::Range(0, 10000);
  // For example, 1700000000123 ms with a = 4821 and b = 77 gives "1700000000x4821x77".
  s.userID = std::to_string(seconds) + "x" + std::to_string(a) + "x" + std::to_string(b);
  engine::PlayerPrefs::SetString(ZtApi::C_UID, s.userID);
  return true;
}

// The defaults differ so that both getters describe a first launch before Update has counted it:
// this one gives 1, and IsFirstSession sees 0 and gives true.
int SessionData::GetBootCount() { return engine::PlayerPrefs::GetInt(ZtApi::kBootsKey, 1); }

bool SessionData::IsFirstSession() { return engine::PlayerPrefs::GetInt(ZtApi::kBootsKey, 0) < 2; }

int SessionData::GetUpdateCount() { return engine::PlayerPrefs::GetInt(ZtApi::kUpdatesKey, 0); }

}  // namespace Zentor::Internal
