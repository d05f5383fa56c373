#include "services/backend/scripts/RideStatsScript.h"

#include <algorithm>
#include <cmath>

#include "services/backend/EntityStore.h"
#include "services/backend/ProfileStore.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/RequestParams.h"
#include "services/backend/SafeJson.h"
#include "services/backend/ScriptCaller.h"
#include "services/backend/ServiceError.h"

namespace services::backend {

namespace {

// A stored counter as a whole number; anything unreadable counts as 0.
int64_t Counter(const engine::Json& data, const char* name) {
  auto it = data.find(name);
  if (it == data.end() || !it->is_number()) return 0;
  const double value = it->get<double>();
  if (!std::isfinite(value) || value <= 0) return 0;
  return value >= static_cast<double>(ProfileStore::kMaxAmount) ? ProfileStore::kMaxAmount
                                                                : static_cast<int64_t>(value);
}

int64_t Add(int64_t counter, int64_t increment) {
  return std::clamp<int64_t>(counter + increment, 0, ProfileStore::kMaxAmount);
}

}  // namespace

ScriptReply RideStatsScript::Run(ScriptCaller& caller, const engine::Json& params) {
  const RequestParams p(params);
  const std::string rideId = p.Id("rideDataId");
  const int64_t view = p.OptionalInteger("view", -1, 1, 0);
  const int64_t viewFav = p.OptionalInteger("viewFav", -1, 1, 0);
  const int64_t fav = p.OptionalInteger("fav", -1, 1, 0);

  EntityStore& entities = caller.stores().entities;
  const auto ride = entities.Find(rideId);
  if (!ride || ride->entityType != kRideType)
    throw ServiceError(ReasonCodes::kEntityNotFound, "No ride \"" + rideId + "\"");

  const auto existing = entities.List({{EntityStore::Field::IndexedId, rideId},
                                       {EntityStore::Field::EntityType, kStatsType},
                                       {EntityStore::Field::OwnerId, ride->ownerId}},
                                      {}, 1);
  engine::Json stored = engine::Json::object();
  if (!existing.empty())
    if (auto parsed = SafeJson::Parse(existing.front().data); parsed && parsed->is_object()) stored = *parsed;

  engine::Json counters = engine::Json::object();
  counters["rideDataId"] = rideId;
  counters["viewsTotal"] = Add(Counter(stored, "viewsTotal"), view);
  counters["viewsFav"] = Add(Counter(stored, "viewsFav"), viewFav);
  counters["favs"] = Add(Counter(stored, "favs"), fav);

  const std::string text = SafeJson::Dump(counters);
  if (existing.empty())
    entities.Create(kStatsType, rideId, ride->ownerId, text, caller.nowMillis());
  else
    entities.Update(existing.front().entityId, text, caller.nowMillis());
  return ScriptReply::Success(std::move(counters));
}

}  // namespace services::backend
