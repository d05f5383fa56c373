#pragma once
// "trxRewardEarnings" {"cash": c, "diamonds": d, "xp": x [, "rideDataId": id]}: grants amounts
// to the caller, by the server's own rules; an amount is never simply taken from the request.
// Amounts are whole numbers from 0 (absent ones 0).
//
// With "rideDataId": one ride's hourly earnings claim. The ride must be the caller's, published
// and listed. What it may earn comes from the server's records: its live counters, the counts
// already paid (kept beside the counters, never written by clients) and the committed counts
// the claim's ride save carries (held between the two). With v new views and f new likes:
//   cash at most (v + V) x 50 and a multiple of 50, experience at most (f + F) x 10 + (v + V) x 2,
//   no crowns; V, F = 159, 5 with 3 or more new views, else 79, 2 (the app's random extras).
// A ride is claimed at most once an hour (kTooSoon). A claim stamps the attribute
// "lastEarningsClaim" with the server's time (Unix ms as text), also when it grants nothing.
//
// Without a ride: a bonus (rewarded ad, bonus wheel, offer): exactly one of the three amounts,
// of a size the server's bonus table allows (BackendOptions::bonusAmounts), at most
// BackendOptions::bonusesPerHour per hour (kTooSoon). A bonus does not restart the earnings hour.
//
// Experience raises the level by the server's table and pays each reached level's rewards.
// Answers {"experiencePoints", "experienceLevel", "currency": {"cash": {"balance"},
// "diamonds": {"balance"}}}. Refusals: kInvalidParameter, kEntityNotFound, kNotOwner,
// kGrantRefused, kTooSoon; a refusal changes nothing.

#include <cstdint>

#include "engine/core/Json.h"
#include "services/backend/ScriptReply.h"

namespace services::backend {

class ScriptCaller;

class EarningsScript {
 public:
  static constexpr const char* kName = "trxRewardEarnings";
  static constexpr const char* kLastClaimAttribute = "lastEarningsClaim";
  static constexpr const char* kBonusTimesAttribute = "bonusTimes";
  static constexpr int64_t kCycleMs = 3600000;
  // The app's earnings rules, as the server checks them.
  static constexpr int64_t kCashPerView = 50;
  static constexpr int64_t kXpPerView = 2;
  static constexpr int64_t kXpPerFav = 10;
  static constexpr int64_t kWideFromViews = 3;
  static constexpr int64_t kMaxExtraViewsWide = 159;
  static constexpr int64_t kMaxExtraFavsWide = 5;
  static constexpr int64_t kMaxExtraViews = 79;
  static constexpr int64_t kMaxExtraFavs = 2;

  static ScriptReply Run(ScriptCaller& caller, const engine::Json& params);
};

}  // namespace services::backend
