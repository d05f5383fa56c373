#pragma once
// The static state of TRXO, in the running engine's per-process slot
// (engine::Static<TRXOState>()), so a relaunch in one process starts clean.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/storage/MaskedInt.h"
#include "online/cloud/CloudResultXPLevels.h"
#include "online/rides/records/TRXO_CONTENT_DATABASE.h"
#include "online/rides/records/TRXO_CONTENT_LICENSE_LIST.h"
#include "online/rides/records/TRXO_PARK_LIST.h"
#include "online/rides/records/TRXO_RIDE_LIST.h"
#include "online/wordfilter/BadWordManager.h"

namespace TRX::Online {

struct TRXOState {
  // The backend's experience-level table; none until read.
  std::optional<ZT::Cloud::API::CloudResultXPLevels> _xpLevelMeta;
  // Balances, in memory only and never as themselves.
  engine::MaskedInt _cashAmount;
  engine::MaskedInt _diamondAmount;
  engine::MaskedInt _xp;
  engine::MaskedInt _xpLevel;
  engine::MaskedInt _cashReservations;

  // Caches dropped when the account changes.
  std::shared_ptr<TRXO_CONTENT_LICENSE_LIST> _licenses;
  std::shared_ptr<TRXO_RIDE_LIST> _favsCache;
  std::shared_ptr<TRXO_PARK_LIST> _following;

  // The catalogue, read on first use and kept for the process.
  std::shared_ptr<TRXO_CONTENT_DATABASE> _content;
  // The scene's bad-word filter, found on first use (and again once destroyed).
  engine::Ref<BadWordManager> _badWordManager;

  // One read of the level table at a time: callers that come while it is in flight are
  // answered when it ends.
  bool levelTableInFlight = false;
  std::vector<std::function<void()>> levelTableWaiters;
};

// The running engine's TRXO state.
inline TRXOState& State() { return engine::Static<TRXOState>(); }

}  // namespace TRX::Online
