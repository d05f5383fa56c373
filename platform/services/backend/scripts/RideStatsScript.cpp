/*
 * Counts views and likes of a ride in a separate stats entity, and offers the lookups and number
 * reading that the earnings script shares. Run finds the ride, loads its stats, adds the
 * increments and writes the whole object back. FindStats and WriteStats belong together: the
 * result of the first tells the second whether to update a record or create one.
 */
#include "services/backend/scripts/RideStatsScript.h"

#include <algorithm>
#include <cmath>

#include "services/backend/ProfileStore.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/RequestParams.h"
#include "services/backend/SafeJson.h"
#include "services/backend/ScriptCaller.h"
#include "services/backend/ServiceError.h"

namespace services::backend {

namespace {

// The result stays between 0 and the store's limit, so withdrawing a like at 0 leaves 0.
int64_t Add(int64_t counter, int64_t increment) {
  return std::clamp<int64_t>(counter + increment, 0, ProfileStore::kMaxAmount);
}

}  // namespace

// Reads a number from stored JSON without throwing for a wrong type: missing, non-numeric,
// negative and non-finite values give 0, and 12.9 gives 12. The upper bound is tested before the
// cast, because converting a double that does not fit an int64_t is undefined.
int64_t RideStatsScript::Counter(const engine::Json& data, const char* name) {
  auto it = data.find(name);
  if (it == data.end() || !it->is_number()) return 0;
  const double value = it->get<double>();
  if (!std::isfinite(value) || value <= 0) return 0;
  return value >= static_cast<double>(ProfileStore::kMaxAmount) ? ProfileStore::kMaxAmount
                                                                : static_cast<int64_t>(value);
}

std::optional<EntityRecord> RideStatsScript::FindRide(EntityStore& entities, const std::string& rideId) {
  auto ride = entities.Find(rideId);
  // An id that exists but belongs to another type of entity counts as no ride.
  if (!ride || ride->entityType != kRideType) return std::nullopt;
  return ride;
}

// Searches by the ride's id and owner, the same values under which WriteStats creates the record.
std::optional<EntityRecord> RideStatsScript::FindStats(EntityStore& entities, const EntityRecord& ride) {
  const auto found = entities.List({{EntityStore::Field::IndexedId, ride.entityId},
                                    {EntityStore::Field::EntityType, kStatsType},
                                    {EntityStore::Field::OwnerId, ride.ownerId}},
                                   {}, 1);
  if (found.empty()) return std::nullopt;
  return found.front();
}

// Missing or unreadable stats give an empty object, in which each counter reads as 0.
engine::Json RideStatsScript::StatsData(const std::optional<EntityRecord>& stats) {
  if (stats)
    if (auto parsed = SafeJson::Parse(stats->data); parsed && parsed->is_object()) return *parsed;
  return engine::Json::object();
}

// Pass the FindStats result for the same ride; an empty one creates a new record. That record
// belongs to the ride's owner, not to the caller whose view is being counted.
void RideStatsScript::WriteStats(EntityStore& entities, const EntityRecord& ride,
                                 const std::optional<EntityRecord>& stats, const engine::Json& data, int64_t now) {
  const std::string text = SafeJson::Dump(data);
  if (stats)
    entities.Update(stats->entityId, text, now);
  else
    entities.Create(kStatsType, ride.entityId, ride.ownerId, text, now);
}

ScriptReply RideStatsScript::Run(ScriptCaller& caller, const engine::Json& params) {
  const RequestParams p(params);
  const std::string rideId = p.Id("rideDataId");
  const int64_t view = p.OptionalInteger("view", 0, 1, 0);
  // The upper bound is the view just read, so viewFav can be 1 only together with a view of 1.
  const int64_t viewFav = p.OptionalInteger("viewFav", 0, view, 0);
  const int64_t fav = p.OptionalInteger("fav", -1, 1, 0);

  EntityStore& entities = caller.stores().entities;
  const auto ride = FindRide(entities, rideId);
  if (!ride) throw ServiceError(ReasonCodes::kEntityNotFound, "No ride \"" + rideId + "\"");

  const auto existing = FindStats(entities, *ride);
  // Members the earnings script keeps beside the counters stay as they are.
  engine::Json counters = StatsData(existing);
  counters["rideDataId"] = rideId;
  counters["viewsTotal"] = Add(Counter(counters, "viewsTotal"), view);
  counters["viewsFav"] = Add(Counter(counters, "viewsFav"), viewFav);
  counters["favs"] = Add(Counter(counters, "favs"), fav);
  WriteStats(entities, *ride, existing, counters, caller.nowMillis());

  engine::Json response = engine::Json::object();
  // Names the members to return, so the claim data stored beside the counters stays out of the
  // answer.
  for (const char* name : {"rideDataId", "viewsTotal", "viewsFav", "favs"}) response[name] = counters[name];
  return ScriptReply::Success(std::move(response));
}

}  // namespace services::backend
