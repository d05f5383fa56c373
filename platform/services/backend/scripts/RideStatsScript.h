#pragma once
// "trxRegisterRTStats" {"rideDataId": id, "view": i, "viewFav": i, "fav": i}: adds the
// increments (each -1, 0 or 1; absent ones 0) to the ride's live counters. The counters are
// the "trxRTStats" entity indexed by the ride's id and owned by the ride's owner (so the owner's
// entity lists find it), created at the first post with
//   {"rideDataId": id, "viewsTotal": 0, "viewsFav": 0, "favs": 0}
// No counter falls below 0. Answers the counters after the change. Refusals:
// kInvalidParameter, kEntityNotFound (no "trxRide" entity of that id).

#include "engine/core/Json.h"
#include "services/backend/ScriptReply.h"

namespace services::backend {

class ScriptCaller;

class RideStatsScript {
 public:
  static constexpr const char* kName = "trxRegisterRTStats";
  static constexpr const char* kRideType = "trxRide";
  static constexpr const char* kStatsType = "trxRTStats";
  static ScriptReply Run(ScriptCaller& caller, const engine::Json& params);
};

}  // namespace services::backend
