#pragma once
// "trxRegisterRTStats" {"rideDataId": id, "view": i, "viewFav": i, "fav": i}: adds the
// increments to the ride's live counters: a view 0 or 1, a view from favourites 0 or 1 and
// never without the view, a like -1, 0 or 1; absent ones 0. The counters are
// the "trxRTStats" entity indexed by the ride's id and owned by the ride's owner (so the owner's
// entity lists find it), created at the first post with
//   {"rideDataId": id, "viewsTotal": 0, "viewsFav": 0, "favs": 0}
// No counter falls below 0. Answers the counters after the change. Refusals:
// kInvalidParameter, kEntityNotFound (no "trxRide" entity of that id).

#include <cstdint>
#include <optional>

#include "engine/core/Json.h"
#include "services/backend/EntityStore.h"
#include "services/backend/ScriptReply.h"

namespace services::backend {

class ScriptCaller;

class RideStatsScript {
 public:
  static constexpr const char* kName = "trxRegisterRTStats";
  static constexpr const char* kRideType = "trxRide";
  static constexpr const char* kStatsType = "trxRTStats";
  static ScriptReply Run(ScriptCaller& caller, const engine::Json& params);

  // ---- For the other ride scripts ----
  // The ride entity of that id, or none when there is no ride of that id.
  static std::optional<EntityRecord> FindRide(EntityStore& entities, const std::string& rideId);
  // The ride's counter entity, or none before its first count.
  static std::optional<EntityRecord> FindStats(EntityStore& entities, const EntityRecord& ride);
  // The counter entity's data (an empty object when there is none or it does not read).
  static engine::Json StatsData(const std::optional<EntityRecord>& stats);
  // A stored counter as a whole number; anything unreadable or below 0 counts as 0.
  static int64_t Counter(const engine::Json& data, const char* name);
  // Writes the counter entity's data, creating it (owned by the ride's owner) when needed.
  static void WriteStats(EntityStore& entities, const EntityRecord& ride, const std::optional<EntityRecord>& stats,
                         const engine::Json& data, int64_t now);
};

}  // namespace services::backend
