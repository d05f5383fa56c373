// The rides service's balances, experience levels and cash reservations.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "framework/core/IAnalyticsService.h"
#include "framework/core/ZtApi.h"
#include "online/rides/TRXO.h"
#include "online/rides/TRXOState.h"

namespace TRX::Online {

using ZT::Cloud::API::CloudXPLevelItem;

namespace {

// Works on a 64-bit sum and stops at the int32 limits, so a balance cannot wrap around: 2147483647
// plus 1 stays 2147483647.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The table row of level L (index L - 1), or none.
const CloudXPLevelItem* Row(int level) {
  const auto& table = State()._xpLevelMeta;
  // With a table of 10 rows, levels 1 to 10 find a row, while 0 and 11 find none. The pointer
  // leads into the held table, so it must not be kept once that table is replaced.
  if (!table || level < 1 || static_cast<size_t>(level - 1) >= table->levels.size()) return nullptr;
  return &table->levels[static_cast<size_t>(level - 1)];
}

int32_t Reward(const CloudXPLevelItem* row, const char* currency) {
  // A missing row, a row without rewards and a currency the row does not list count as 0, so
  // callers can add the result unchecked.
  if (row == nullptr || !row->rewards) return 0;
  auto it = row->rewards->currencies.find(currency);
  return it == row->rewards->currencies.end() ? 0 : it->second;
}

}  // namespace

int TRXO::cashAmount() { return State()._cashAmount; }
int TRXO::cashReservation() { return State()._cashReservations; }
int TRXO::cashAmountAvailable() {
  return Saturate(static_cast<int64_t>(cashAmount()) - static_cast<int64_t>(cashReservation()));
}
int TRXO::diamondAmount() { return State()._diamondAmount; }
int TRXO::xpLevel() { return State()._xpLevel; }

const std::optional<ZT::Cloud::API::CloudResultXPLevels>& TRXO::xpLevelMeta() { return State()._xpLevelMeta; }

int TRXO::xpRelative() {
  const CloudXPLevelItem* current = Row(xpLevel());
  if (current == nullptr) return -1;
  // The row's xpRequired is the running total at which the level starts: 250 points held on a
  // level starting at 200 give 50.
  return Saturate(static_cast<int64_t>(State()._xp) - current->xpRequired);
}

int TRXO::xpRelativeRequired() {
  if (!State()._xpLevelMeta || xpLevel() < 1) return -1;
  const CloudXPLevelItem* current = Row(xpLevel());
  const CloudXPLevelItem* next = Row(xpLevel() + 1);
  // -1 marks a missing row. On the last level there is no next row, so the result is -1, which
  // AddXp takes as its signal to stop.
  const int64_t from = current ? current->xpRequired : -1;
  const int64_t to = next ? next->xpRequired : -1;
  if (from < 0 || to < 0) return -1;
  return Saturate(to - from);
}

int TRXO::GetLevelUpReward(int level) { return Reward(Row(level), "diamonds"); }

TRXO_CLAIM_INFO TRXO::AddXp(int xp) {
  TRXO_CLAIM_INFO claim;
  TRXOState& s = State();
  if (!s._xpLevelMeta || xpRelativeRequired() < 0) return claim;
  int64_t left = xp;
  int64_t diamonds = 0;
  int64_t cash = 0;
  // Each turn either finishes a level or uses up the points. With levels starting at 0, 100 and
  // 300, 80 points held and 250 added: 20 reach level 2, 200 more reach level 3, and the last 30
  // are dropped if the table ends there.
  while (left > 0 && xpRelativeRequired() >= 0) {
    // A level whose points are already held (the table and the balance disagree) is passed
    // without taking points, never by taking them back.
    const int64_t rest = std::max<int64_t>(0, static_cast<int64_t>(xpRelativeRequired()) - xpRelative());
    if (left >= rest) {
      s._xp = Saturate(static_cast<int64_t>(s._xp) + rest);
      s._xpLevel = Saturate(static_cast<int64_t>(s._xpLevel) + 1);
      ++claim.levelUps;
      // Looked up after the level was raised, so the rewards are those of the level reached, not
      // of the one left.
      const CloudXPLevelItem* reached = Row(s._xpLevel);
      diamonds += Reward(reached, "diamonds");
      cash += Reward(reached, "cash");
      left -= rest;
    } else {
      s._xp = Saturate(static_cast<int64_t>(s._xp) + left);
      left = 0;
    }
  }
  // Whatever is left once the last level is reached is dropped.
  claim.totalDiamonds = Saturate(diamonds);
  claim.totalCash = Saturate(cash);
  // Adds the clamped totals of the claim, so the reported amount and the credited amount are the
  // same.
  s._diamondAmount = Saturate(static_cast<int64_t>(s._diamondAmount) + claim.totalDiamonds);
  s._cashAmount = Saturate(static_cast<int64_t>(s._cashAmount) + claim.totalCash);
  return claim;
}

void TRXO::ReserveCash(int cash) {
  TRXOState& s = State();
  // Reservations add up until ClearReservations; the cash balance itself is not touched here.
  s._cashReservations = Saturate(static_cast<int64_t>(s._cashReservations) + cash);
}

void TRXO::ClearReservations() { State()._cashReservations = 0; }

void TRXO::UpdateVCTracking() {
  Zentor::IAnalyticsService* analytics = Zentor::ZtApi::Analytics();
  if (analytics == nullptr) return;
  analytics->TrackUserProperty("cash", std::to_string(cashAmount()));
  analytics->TrackUserProperty("diamonds", std::to_string(diamondAmount()));
  analytics->TrackUserProperty("xp_level", std::to_string(xpLevel()));
}

}  // namespace TRX::Online
