/*
 * Supplies the handlers for the caller's own attributes and name, for finding other players and
 * for the level table. Register enters them in the operation table, where they all require a
 * session. A handler takes what it needs from its context, calls the profile store or reads the
 * options, and returns the reply's JSON. Only the name change writes; the others are registered as
 * read-only and so do without the store's write lock.
 */
#include "services/backend/PlayerOperations.h"

#include "services/backend/BackendOptions.h"
#include "services/backend/OperationTable.h"
#include "services/backend/RequestContext.h"
#include "services/backend/XpLevelTable.h"

namespace services::backend {

namespace {

using Access = OperationTable::Access;
using Effect = OperationTable::Effect;

// The player's name goes out under two keys; experience and creation time stay out of what other
// players see.
engine::Json Summary(const ProfileRecord& profile) {
  engine::Json j = engine::Json::object();
  j["profileId"] = profile.profileId;
  j["profileName"] = profile.playerName;
  j["playerName"] = profile.playerName;
  return j;
}

// {} -> {"attributes":{"name":"value",...}}
engine::Json Attributes(RequestContext& ctx) {
  // Starting from an object makes a profile without attributes answer {} and not null.
  engine::Json attributes = engine::Json::object();
  for (const auto& [name, value] : ctx.stores.profiles.Attributes(ctx.profileId())) attributes[name] = value;
  return engine::Json{{"attributes", attributes}};
}

// {playerName}
engine::Json UpdateUserName(RequestContext& ctx) {
  const std::string name = ctx.params.Text("playerName", RequestParams::kMaxNameBytes, true);
  ctx.stores.profiles.SetPlayerName(ctx.profileId(), name);
  return engine::Json{{"playerName", name}};
}

// {profileId} -> {"profileId","profileName","playerName"}
engine::Json SummaryOf(RequestContext& ctx) { return Summary(ctx.stores.profiles.Get(ctx.params.Id("profileId"))); }

// {searchText, maxResults} -> {"matches":[summary, ...]}; an empty text matches nobody.
engine::Json Search(RequestContext& ctx) {
  const std::string text = ctx.params.Text("searchText", RequestParams::kMaxNameBytes, true);
  const int limit = static_cast<int>(ctx.params.Integer("maxResults", 1, PlayerOperations::kMaxSearchResults));
  engine::Json matches = engine::Json::array();
  // SearchByName looks for a substring, and an empty one would be found in every name.
  if (!text.empty())
    for (const auto& profile : ctx.stores.profiles.SearchByName(text, limit)) matches.push_back(Summary(profile));
  return engine::Json{{"matches", matches}};
}

// {} -> {"xp_levels":[...]}
engine::Json XpLevels(RequestContext& ctx) {
  return engine::Json{{"xp_levels", XpLevelTable::ToJson(ctx.options.xpLevels)}};
}

// The reply carries no data; the handler leaves the session's upkeep to the service.
engine::Json Heartbeat(RequestContext&) { return nullptr; }

}  // namespace

void PlayerOperations::Register(OperationTable& table) {
  table.Add("getAttributes", Access::Session, Attributes, Effect::ReadsOnly);
  // No effect is named, so this gets the default, Writes, which SetPlayerName's UPDATE needs.
  table.Add("updateUserName", Access::Session, UpdateUserName);
  table.Add("getSummaryDataForProfileId", Access::Session, SummaryOf, Effect::ReadsOnly);
  table.Add("findUsersBySubstrName", Access::Session, Search, Effect::ReadsOnly);
  table.Add("getExperienceLevelsMetaData", Access::Session, XpLevels, Effect::ReadsOnly);
  // Keeps the session alive: its sighting is written by the service when due, as for reads.
  table.Add("heartbeat", Access::Session, Heartbeat, Effect::ReadsOnly);
}

}  // namespace services::backend
