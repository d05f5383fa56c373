// Publishing rides, entering them in the public lists, the ride score and the live counters.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/util/AsciiText.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/HappyTime.h"
#include "online/rides/TRXO.h"
#include "online/rides/TRXOErrors.h"
#include "online/rides/TRXOState.h"
#include "online/rides/records/TRXO_PARK.h"

namespace TRX::Online {

using ZT::Cloud::API::CloudResult;
using ZT::Cloud::API::ScriptParameters;
using ZT::Cloud::API::ztCloud;

namespace {

// A double counter as a whole number: truncated, NaN as 0, clamped into the int64 range.
int64_t Count(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<int64_t>::min())) return std::numeric_limits<int64_t>::min();
  // As a double the int64 maximum rounds up to 2^63, one past the range, so `>=` is needed:
  // exactly 2^63 would otherwise reach the cast below, where the conversion is undefined.
  if (value >= static_cast<double>(std::numeric_limits<int64_t>::max())) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(value);
}

}  // namespace

// ---- Publishing ----

void TRXO::BuildRide(RideData ride, const std::string& jsonRideData, Answer<RideData> succeeded, Failed failed) {
  if (!ride) {
    if (failed) failed(TRXO_ERROR(TRXOErrors::kGeneral, "No ride to publish"));
    return;
  }
  SignIn(
      [ride, jsonRideData, succeeded, failed] {
        if (cashAmountAvailable() < 0) {
          if (failed) failed(TRXO_ERROR(TRXOErrors::kInsufficientCurrency, TRXOErrors::kInsufficientCurrencyText));
          return;
        }
        // The id is taken before the save because UpdateRideData replaces an empty or temporary id
        // with the backend's, while the cached draft to clear still sits under the old one. The
        // other three values undo the changes below if the save fails.
        const std::string id = ride->rideDataId;
        const int64_t buildTimestamp = ride->buildTimestamp;
        const std::string jsonDataDraft = ride->jsonDataDraft;
        const std::string jsonData = ride->jsonData;
        ride->buildTimestamp = ztCloud::serverTime();
        ride->jsonDataDraft.clear();
        ride->jsonData = jsonRideData;
        UpdateRideData(
            ride,
            [id, succeeded](const RideData& saved) {
              // Reserved cash is spent only here, after the save went through, so a failed save
              // costs nothing. With 300 reserved, the script gets cash 300 and the local balance
              // drops by 300.
              const int reserved = cashReservation();
              if (reserved > 0) {
                ztCloud::RunServerScript("trxConsumeVC", ScriptParameters{{"cash", static_cast<int64_t>(reserved)}},
                                         nullptr, nullptr);
                State()._cashAmount -= reserved;
                ClearReservations();
              }
              if (!saved->name.empty() && !engine::AsciiText::EqualsIgnoreCase(saved->name, "tutorial"))
                HappyTime::Signal(1.0f);
              ClearLocalDraftRideData(id);
              if (succeeded) succeeded(saved);
            },
            [ride, buildTimestamp, jsonDataDraft, jsonData, failed](const TRXO_ERROR& error) {
              // The ride is the caller's own object, changed in place above, so a failed save has
              // to put back its draft and timestamp.
              ride->buildTimestamp = buildTimestamp;
              ride->jsonData = jsonData;
              ride->jsonDataDraft = jsonDataDraft;
              if (failed) failed(error);
            });
      },
      failed);
}

// UpdateRideData calls this after a successful create or update. isNew is true just when that save
// first listed the ride; later saves only post its value again.
void TRXO::UpdateRideListing(const RideData& ride, bool isNew) {
  if (!ride || !ride->allowListing) return;
  TRXO_RIDE_REF reference;
  reference.rideDataId = ride->rideDataId;
  reference.name = ride->name;
  reference.contentTags = ride->contentTags;
  const std::string entry = reference.ExportJson();
  const std::string rideId = ride->rideDataId;

  if (isNew) {
    ztCloud::IncrementGlobalStat(
        "trxRidesCreated",
        [entry, rideId](const CloudResult& result) {
          // The counter's result is the score in both lists of new entries, so these posts must
          // wait for this callback.
          const int64_t n = result.resultValue;
          ztCloud::PostToLeaderboard("trxRidesNew", n, entry, nullptr, nullptr);
          PostRideView(rideId, false);
          ztCloud::IncrementUserStat("ridesCreated", nullptr, nullptr);
          const std::string parkName = GetParkName();
          if (!parkName.empty()) {
            TRXO_PARK park;
            park.userId = ztCloud::CloudUserId();
            park.parkName = parkName;
            ztCloud::PostToLeaderboard("parkNew", n, park.ExportJson(), nullptr, nullptr);
          }
        },
        nullptr);
  }
  // Runs for new and already listed rides alike; a value of zero or less is not posted.
  if (ride->rideValue > 0) ztCloud::PostToLeaderboard("trxRidesValue", ride->rideValue, entry, nullptr, nullptr);
}

// ---- The ride score ----

int32_t TRXO::CalcRideScore(const TRXO_RIDE_DATA& ride) {
  const int64_t views = ride.commitedViewsTotal;
  if (views < 1) return 0;
  const float v = static_cast<float>(ride.rideValue) / 100000.0f;
  const double tenth = static_cast<double>(0.1f);
  double score;
  // From 100 views on, the score follows favourites per view that did not come from favourites. A
  // rideValue of 200000 gives v = 2; with 200 views, 100 of them from favourites, and 10
  // favourites, it is 10 / 100 * 100 * 2 * 5000 = 100000. With 50 views the same ride gets 2 * 0.1
  // * 5000 = 1000, whatever its favourites.
  if (views >= 100) {
    const double f = ride.commitedFavs < 1 ? tenth : static_cast<double>(ride.commitedFavs);
    // Every view may have come from favourites (or the counters disagree): never divide by
    // less than one view.
    const double divisor = std::max(1.0, static_cast<double>(views) - static_cast<double>(ride.commitedViewsFavs));
    score = f / divisor * 100.0 * static_cast<double>(v) * 5000.0;
  } else {
    score = static_cast<double>(v) * tenth * 5000.0;
  }
  int32_t result = 0;
  // Clamping comes before the cast because converting a double outside the int32 range is
  // undefined; a NaN leaves the result at 0.
  if (!std::isnan(score)) {
    const double lo = static_cast<double>(std::numeric_limits<int32_t>::min());
    const double hi = static_cast<double>(std::numeric_limits<int32_t>::max());
    result = static_cast<int32_t>(std::clamp(score, lo, hi));
  }
  if (engine::AsciiText::EqualsIgnoreCase(ride.name, "my roller coaster")) result /= 2;
  return result;
}

// The counters are copied first because CalcRideScore reads the committed counts, not the live
// ones. Without stats, the score is worked out from the counts already in the record.
void TRXO::CommitRideStats(const TRXO_RIDE_REF& rideRef) {
  if (!rideRef.data) return;
  if (rideRef.stats) {
    rideRef.data->commitedViewsTotal = Count(rideRef.stats->viewsTotal);
    rideRef.data->commitedViewsFavs = Count(rideRef.stats->viewsFav);
    rideRef.data->commitedFavs = Count(rideRef.stats->favs);
  }
  rideRef.data->rideScore = CalcRideScore(*rideRef.data);
}

// ---- Live counters ----

void TRXO::PostRideView(const std::string& rideId, bool isFromFavs, Done succeeded, Failed failed) {
  // Sends one view, counted as a favourites view too when it came from there, and leaves the
  // favourites count unchanged.
  RegisterRTStats(rideId, 1, isFromFavs ? 1 : 0, 0, std::move(succeeded), std::move(failed));
}

void TRXO::RegisterRTStats(const std::string& rideId, int views, int viewsFav, int fav, Done succeeded, Failed failed) {
  SignIn(
      [rideId, views, viewsFav, fav, succeeded, failed] {
        ScriptParameters parameters;
        parameters.Set("rideDataId", rideId).Set("view", views).Set("viewFav", viewsFav).Set("fav", fav);
        ztCloud::RunServerScript(
            "trxRegisterRTStats", parameters,
            [succeeded](const CloudResult&) {
              if (succeeded) succeeded();
            },
            [failed](const CloudResult& result) {
              if (failed) failed(TRXO_ERROR(result));
            });
      },
      failed);
}

}  // namespace TRX::Online
