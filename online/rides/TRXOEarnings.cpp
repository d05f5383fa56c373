// The rides service's earnings (gathered hourly from the rides' live counters, claimed ride by
// ride) and bonuses, all granted by the backend's "trxRewardEarnings" script.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/util/Random.h"
#include "online/cloud/CloudJson.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/CloudFailure.h"
#include "online/rides/TRXO.h"
#include "online/rides/TRXOErrors.h"
#include "online/rides/TRXOReplies.h"
#include "online/rides/TRXOState.h"

namespace TRX::Online {

using ZT::Cloud::API::CloudJson;
using ZT::Cloud::API::CloudResult;
using ZT::Cloud::API::CloudResultKeyPairs;
using ZT::Cloud::API::ScriptParameters;
using ZT::Cloud::API::ztCloud;

namespace {

constexpr const char* kRewardScript = "trxRewardEarnings";
// One hour in milliseconds, the same span as COLLECT_TIME in seconds.
constexpr int64_t kCycleMs = 3600000;

int32_t Whole(double value) {
  // NaN is caught first because clamping would let it through, and converting NaN or an
  // out-of-range double to an integer is undefined. Fractions are cut off: 12.9 gives 12.
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

int32_t NewCount(int32_t live, int64_t committed) {
  // The part of a live counter not yet committed: 120 live and 100 committed give 20. When the
  // committed count is the higher one the result is 0, so earnings never turn negative here.
  return static_cast<int32_t>(std::clamp<int64_t>(live - committed, 0, std::numeric_limits<int32_t>::max()));
}

ScriptParameters Amounts(int cash, int diamonds, int xp) {
  ScriptParameters parameters;
  parameters.Set("cash", cash).Set("diamonds", diamonds).Set("xp", xp);
  return parameters;
}

// The grant mirrored in the balances, as the backend made it.
TRXO_CLAIM_INFO Credit(int cash, int diamonds, int xp) {
  TRXOState& s = State();
  // The granted amounts go in first, then AddXp adds the level rewards on top. The claim returned
  // comes from AddXp, so it reports level-ups and their rewards, not the cash and diamonds passed
  // in.
  s._cashAmount =
      static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(s._cashAmount) + cash, INT32_MIN, INT32_MAX));
  s._diamondAmount = static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(s._diamondAmount) + diamonds, INT32_MIN, INT32_MAX));
  return TRXO::AddXp(xp);
}

std::string ReferenceJson(const TRXO_RIDE_DATA& ride) {
  // Only the id, name and tags go into a leaderboard entry; the ride's own data stays out of it.
  TRXO_RIDE_REF ref;
  ref.rideDataId = ride.rideDataId;
  ref.name = ride.name;
  ref.contentTags = ride.contentTags;
  return ref.ExportJson();
}

}  // namespace

void TRXO::GetTimeToNextCollectableEarnings(Answer<float> succeeded, Failed failed) {
  SignIn(
      [succeeded, failed] {
        ztCloud::GetUserAttributes(
            [succeeded](const CloudResultKeyPairs& result) {
              float seconds = 0.0f;
              auto it = result.keyPairs.find("lastEarningsClaim");
              // A missing or unreadable time counts as 0, which leaves the wait at 0 seconds: the
              // earnings can be collected now.
              const int64_t last = it == result.keyPairs.end() ? 0 : CloudJson::ParseInt64(it->second).value_or(0);
              if (last >= 1) {
                // Times are in milliseconds on the server's estimated clock. A claim made 20
                // minutes ago leaves 3600000 - 1200000 = 2400000, answered as 2400 seconds. Once
                // the hour is over the answer stays 0.
                const int64_t rest = last + kCycleMs - ztCloud::serverTimeEstimated();
                if (rest >= 1) seconds = static_cast<float>(rest) / 1000.0f;
              }
              if (succeeded) succeeded(seconds);
            },
            AsCloudFailure(failed));
      },
      failed);
}

void TRXO::GatherEarning(Answer<TRXO_EARNINGS_LIST> succeeded, Failed failed) {
  // This call passes the sign-in gate itself, so no SignIn is needed around it.
  GetRidesUserOwnedWithStats(
      [succeeded](const TRXO_RIDE_LIST& rides) {
        TRXO_EARNINGS_LIST earnings;
        for (const auto& ref : rides.rides) {
          if (!ref || !ref->data) continue;
          const TRXO_RIDE_DATA& ride = *ref->data;
          // Rides without published JSON, and rides that are unlisted or may not be listed, earn
          // nothing and keep their committed counters.
          if (ride.jsonData.empty() || !ride.allowListing || !ride.listed) continue;
          const int32_t liveViews = ref->stats ? Whole(ref->stats->viewsTotal) : 0;
          const int32_t liveFavs = ref->stats ? Whole(ref->stats->favs) : 0;
          auto earning = std::make_shared<TRXO_EARNINGS_INFO>();
          // Both differences must be taken before CommitRideStats copies the live counters into
          // the ride; after it the new views and likes would come out as 0.
          earning->views = NewCount(liveViews, ride.commitedViewsTotal);
          earning->favs = NewCount(liveFavs, ride.commitedFavs);
          CommitRideStats(*ref);
          // Three or more new views raise the upper bounds of the extras from 80 to 160 views and
          // from 3 to 6 likes.
          const bool wide = earning->views >= 3;
          earning->views_extra = engine::Random::Range(40, wide ? 160 : BASE_VIEWS);
          earning->favs_extra = engine::Random::Range(1, wide ? 6 : BASE_FAVS);
          const int32_t views = earning->views + earning->views_extra;
          const int32_t favs = earning->favs + earning->favs_extra;
          // With 10 new views plus 50 extra and 2 new likes plus 3 extra, 60 views give 3000 cash,
          // and 5 likes with 60 views give 50 + 120 = 170 points.
          earning->cash = views * CASH_REWARD_VIEW;
          earning->xp = favs * XP_REWARD_FAV + views * XP_REWARD_VIEW;
          earning->diamonds = 0;
          // Shares the list's entry, so ClaimEarning later saves the very ride whose counters were
          // committed above.
          earning->rideRef = ref;
          earnings.rewards.push_back(std::move(earning));
        }
        // The claims post the user's rides again.
        ztCloud::RemoveFromLeaderboard("trxTopRides", nullptr, nullptr);
        if (succeeded) succeeded(earnings);
      },
      failed);
}

void TRXO::ClaimEarning(const TRXO_EARNINGS_INFO& earning, Answer<TRXO_CLAIM_INFO> succeeded, Failed failed) {
  // Holding the handle keeps the ride alive until the callbacks have run, even if the caller drops
  // the earning. An earning without a ride is refused before the gate.
  const RideData ride = earning.rideRef ? earning.rideRef->data : nullptr;
  if (!ride) {
    if (failed) failed(TRXO_ERROR(TRXOErrors::kGeneral, "No ride to claim"));
    return;
  }
  const int cash = earning.cash;
  const int diamonds = earning.diamonds;
  const int xp = earning.xp;
  SignIn(
      [ride, cash, diamonds, xp, succeeded, failed] {
        // The ride is saved first, which stores its committed counters before the grant is
        // requested. If the save fails, no reward is asked for and the balances stay as they are.
        UpdateRideData(
            ride,
            [cash, diamonds, xp, succeeded, failed](const RideData& saved) {
              // The backend checks the claim against its own records of the ride.
              ScriptParameters parameters = Amounts(cash, diamonds, xp);
              parameters.Set("rideDataId", saved->rideDataId);
              // Entry, score and views are taken as saved, so changes made to the shared ride
              // before the script answers do not reach the leaderboards.
              const std::string entry = ReferenceJson(*saved);
              const int32_t score = saved->rideScore;
              const int64_t views = saved->commitedViewsTotal;
              // An empty claim still runs the script and posts the score again, since
              // GatherEarning took the user off "trxTopRides". It reports success without waiting
              // for the reply.
              if (cash <= 0 && diamonds <= 0 && xp <= 0) {
                ztCloud::RunServerScript(
                    kRewardScript, parameters,
                    [entry, score](const CloudResult&) {
                      if (score > 0) ztCloud::PostToLeaderboard("trxTopRides", score, entry, nullptr, nullptr);
                    },
                    nullptr);
                if (succeeded) succeeded(TRXO_CLAIM_INFO());
                return;
              }
              ztCloud::RunServerScript(
                  kRewardScript, parameters,
                  [cash, diamonds, xp, entry, score, views, succeeded](const CloudResult&) {
                    // The balances change only after the script has succeeded. Analytics is
                    // updated after the credit so that it reports the new amounts.
                    const TRXO_CLAIM_INFO claim = Credit(cash, diamonds, xp);
                    if (score > 0) ztCloud::PostToLeaderboard("trxTopRides", score, entry, nullptr, nullptr);
                    if (views > 0) ztCloud::PostToLeaderboard("trxMostViewed", views, entry, nullptr, nullptr);
                    UpdateVCTracking();
                    if (succeeded) succeeded(claim);
                  },
                  AsCloudFailure(failed));
            },
            failed);
      },
      failed);
}

void TRXO::IssueBonus(int cash, int diamonds, int xp, Answer<TRXO_CLAIM_INFO> succeeded, Failed failed) {
  SignIn(
      [cash, diamonds, xp, succeeded, failed] {
        // Uses the same script as a claim but names no ride, and posts nothing to the
        // leaderboards. On failure the balances are left alone.
        ztCloud::RunServerScript(
            kRewardScript, Amounts(cash, diamonds, xp),
            [cash, diamonds, xp, succeeded](const CloudResult&) {
              const TRXO_CLAIM_INFO claim = Credit(cash, diamonds, xp);
              UpdateVCTracking();
              if (succeeded) succeeded(claim);
            },
            AsCloudFailure(failed));
      },
      failed);
}

}  // namespace TRX::Online
