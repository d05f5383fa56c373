// The data operations of ztCloud: one backend request each, the reply's few fields read into
// the operation's result record.

#include <map>
#include <vector>

#include "online/cloud/CloudJson.h"
#include "online/cloud/CloudRequest.h"
#include "online/cloud/ztCloud.h"

namespace ZT::Cloud::API {

namespace {

using Json = engine::Json;

// A document the caller handed over as text: sent as JSON when it is JSON, else as the text
// itself (which the service refuses with its own reason code).
Json Document(const std::string& json) {
  auto parsed = CloudJson::Parse(json);
  // Text that spells null is treated like text that does not parse. So {"a":1} goes out as an
  // object, while abc and null go out as the strings "abc" and "null".
  return (parsed && !parsed->is_null()) ? *parsed : Json(json);
}

// A small JSON text the client writes itself, sent as the JSON it spells.
Json Written(const std::string& text) {
  // Unlike Document(), this keeps a parsed null as null. The callers build their text with
  // CloudJson::Quote, so names and ids with quotes or backslashes still parse.
  auto parsed = CloudJson::Parse(text);
  return parsed ? *parsed : Json(text);
}

// Resolved while the request is being built, from the profile id stored on the device;
// CloudUserId() creates the client if there is none yet.
std::string OwnerOrSelf(const std::string& owner) { return owner.empty() ? ztCloud::CloudUserId() : owner; }

// {"<name>":1}, the name escaped.
std::string CounterText(const std::string& statId) { return "{" + CloudJson::Quote(statId) + ":1}"; }

// Takes only the document out of each entity, in the order of the reply. An entity without one
// still adds an entry, "", so the list is as long as entityList. Ids and other fields beside the
// document can be read only from the raw reply text that SendList() passes along.
std::vector<std::string> EntityDataList(const Json& reply) {
  std::vector<std::string> list;
  const Json* entities = CloudJson::Member(CloudJson::Data(reply), "entityList");
  // A missing or mistyped entityList gives an empty list, which the caller receives as a success.
  if (entities != nullptr && entities->is_array())
    for (const Json& entity : *entities) list.push_back(CloudJson::Write(CloudJson::Member(&entity, "data")));
  return list;
}

// The common end of the three entity list operations: they differ in operation name and
// parameters, but their replies are read the same way. A change to how entities are read here
// reaches all three.
void SendList(const std::string& operation, Json params, ztCloud::Callback<CloudResultList> succeeded,
              CloudCallback failed) {
  CloudRequest::Send(
      operation, std::move(params),
      [succeeded](const std::string& text, const Json& reply) {
        // The callback is tested when the reply comes, not before sending, so a caller that passes
        // none still has its request sent.
        if (succeeded) succeeded(CloudResultList(text, EntityDataList(reply)));
      },
      std::move(failed));
}

// Reads the reply shape that the page and the player view share. Entries keep the order of the
// reply and are not sorted again by rank or score. A reply without a leaderboard array gives a
// result with no items.
CloudResultLeaderboard LeaderboardOf(const std::string& text, const Json& reply) {
  const Json* data = CloudJson::Data(reply);
  std::vector<CloudLeaderboardItem> items;
  const Json* entries = CloudJson::Member(data, "leaderboard");
  if (entries != nullptr && entries->is_array()) {
    for (const Json& entry : *entries) {
      CloudLeaderboardItem item;
      item.data = CloudJson::Write(CloudJson::Member(&entry, "data"));
      item.name = CloudJson::Text(CloudJson::Member(&entry, "name"));
      item.rank = CloudJson::Int32(CloudJson::Member(&entry, "rank"));
      // Scores are 64 bits wide, ranks 32, so the score goes through ParseInt64 and not Int32.
      // Text that does not parse as a whole number counts as 0.
      item.score = CloudJson::ParseInt64(CloudJson::Text(CloudJson::Member(&entry, "score"))).value_or(0);
      item.owner = CloudJson::Text(CloudJson::Member(&entry, "playerId"));
      items.push_back(std::move(item));
    }
  }
  // -1 means that no reset time is known, both when the member is absent and when its text is not
  // a number. A real 0 stays distinct from it.
  int64_t timeBeforeReset = -1;
  if (const Json* reset = CloudJson::Member(data, "timeBeforeReset"))
    timeBeforeReset = CloudJson::ParseInt64(CloudJson::Text(reset)).value_or(-1);
  return CloudResultLeaderboard(text, std::move(items), timeBeforeReset);
}

// Lets a page and a player view arrive as the same record, so callers can show either with the
// same code.
void SendLeaderboard(const std::string& operation, Json params, ztCloud::Callback<CloudResultLeaderboard> succeeded,
                     CloudCallback failed) {
  CloudRequest::Send(
      operation, std::move(params),
      [succeeded](const std::string& text, const Json& reply) {
        if (succeeded) succeeded(LeaderboardOf(text, reply));
      },
      std::move(failed));
}

void SendCounter(const std::string& operation, const std::string& statId, CloudCallback succeeded,
                 CloudCallback failed) {
  Json params = Json::object();
  // For a statId of wins the parameter becomes {"wins":1}, an increment by one. Going through
  // Written() sends it as an object and not as a string.
  params["statistics"] = Written(CounterText(statId));
  CloudRequest::Send(
      operation, std::move(params),
      [succeeded, statId](const std::string& text, const Json& reply) {
        // The reply lists its values under the same name that was sent, which is why statId is
        // captured by value: the caller's string may be gone by then. The value found goes into
        // the number of the CloudResult, or 0 when it cannot be read as a whole number.
        const Json* value = CloudJson::Member(CloudJson::Member(CloudJson::Data(reply), "statistics"), statId.c_str());
        if (succeeded)
          succeeded(CloudResult(text, std::nullopt, CloudJson::ParseInt64(CloudJson::Text(value)).value_or(0)));
      },
      std::move(failed));
}

}  // namespace

// ---- Player state ----

void ztCloud::GetUserAttributes(Callback<CloudResultKeyPairs> succeeded, CloudCallback failed) {
  CloudRequest::Send(
      "getAttributes", Json::object(),
      [succeeded](const std::string& text, const Json& reply) {
        // A std::map orders the pairs by name, so the order of the reply is lost here; it survives
        // only in the raw text.
        std::map<std::string, std::string> pairs;
        const Json* attributes = CloudJson::Member(CloudJson::Data(reply), "attributes");
        // A user without an attributes object gets an empty map and the success callback, not a
        // failure.
        if (attributes != nullptr && attributes->is_object())
          for (const auto& [name, value] : attributes->items()) pairs[name] = CloudJson::Text(&value);
        if (succeeded) succeeded(CloudResultKeyPairs(text, std::move(pairs)));
      },
      std::move(failed));
}

void ztCloud::UpdateUserName(const std::string& userName, CloudCallback succeeded, CloudCallback failed) {
  CloudRequest::Send(
      "updateUserName", Json{{"playerName", userName}},
      [succeeded, userName](const std::string& text, const Json&) {
        // Hands back the name that was asked for, captured at the call; the reply is not searched
        // for the name the service stored.
        if (succeeded) succeeded(CloudResult(text, userName, 0));
      },
      std::move(failed));
}

void ztCloud::GetUserInfo(const std::string& profileId, Callback<CloudUserInfo> succeeded, CloudCallback failed) {
  CloudRequest::Send(
      "getSummaryDataForProfileId", Json{{"profileId", profileId}},
      [succeeded](const std::string&, const Json& reply) {
        // Both fields come from the reply, not from the profileId that was asked for. The raw text
        // is not handed on, as CloudUserInfo has no place for it, so a further field must be added
        // to the record and read here.
        const Json* data = CloudJson::Data(reply);
        CloudUserInfo info;
        info.profileId = CloudJson::Text(CloudJson::Member(data, "profileId"));
        info.profileName = CloudJson::Text(CloudJson::Member(data, "profileName"));
        if (succeeded) succeeded(info);
      },
      std::move(failed));
}

void ztCloud::SearchUsers(const std::string& query, int32_t, Callback<CloudResultUsers> succeeded,
                          CloudCallback failed) {
  Json params = Json::object();
  params["searchText"] = query;
  // A caller that wants fewer than 100 users has to shorten the list itself.
  params["maxResults"] = 100;
  CloudRequest::Send(
      "findUsersBySubstrName", std::move(params),
      [succeeded](const std::string& text, const Json& reply) {
        std::vector<CloudUserInfo> users;
        const Json* matches = CloudJson::Member(CloudJson::Data(reply), "matches");
        // CloudUserInfo is filled by position here: id, then name, then the summary. The first two
        // are both strings, so reordering the struct's members would still compile but swap their
        // contents.
        if (matches != nullptr && matches->is_array())
          for (const Json& match : *matches)
            users.push_back({CloudJson::Text(CloudJson::Member(&match, "profileId")),
                             CloudJson::Text(CloudJson::Member(&match, "profileName")), std::nullopt});
        if (succeeded) succeeded(CloudResultUsers(text, std::move(users)));
      },
      std::move(failed));
}

void ztCloud::GetXpLevelsMetaData(Callback<CloudResultXPLevels> succeeded, CloudCallback failed) {
  CloudRequest::Send(
      "getExperienceLevelsMetaData", Json::object(),
      [succeeded](const std::string& text, const Json& reply) {
        std::vector<CloudXPLevelItem> levels;
        const Json* rows = CloudJson::Member(CloudJson::Data(reply), "xp_levels");
        if (rows != nullptr && rows->is_array()) {
          for (const Json& row : *rows) {
            // A fresh item for each row, so rewards stays unset unless this row sets it and
            // nothing carries over from the row before.
            CloudXPLevelItem item;
            item.level = CloudJson::Int32(CloudJson::Member(&row, "level"));
            item.name = CloudJson::Text(CloudJson::Member(&row, "statusTitle"));
            item.xpRequired = CloudJson::Int32(CloudJson::Member(&row, "experience"));
            const Json* reward = CloudJson::Member(&row, "reward");
            // For a row without a reward, reward is null here; Member() passes the absence on, so
            // currency is null as well and needs the only test.
            const Json* currency = CloudJson::Member(reward, "currency");
            // The currency member decides whether a level has rewards. A row with
            // {"currency":{"gold":5}} as its reward gets amounts with gold at 5; a reward without
            // currency leaves rewards unset; a currency that is not an object still sets it, with
            // no amounts.
            if (currency != nullptr) {
              std::map<std::string, int32_t> amounts;
              if (currency->is_object())
                for (const auto& [name, amount] : currency->items()) amounts[name] = CloudJson::Int32(&amount);
              // The text covers the whole reward, the amounts only its currency part, so other
              // kinds of reward can still be read from the text.
              item.rewards.emplace(CloudJson::Write(reward), std::move(amounts));
            }
            levels.push_back(std::move(item));
          }
        }
        if (succeeded) succeeded(CloudResultXPLevels(text, std::move(levels)));
      },
      std::move(failed));
}

// ---- User singletons ----

void ztCloud::GetUserSingeltonData(const std::string& typeId, CloudCallback succeeded, CloudCallback failed) {
  CloudRequest::Send(
      "getSingleton", Json{{"entityType", typeId}},
      [succeeded](const std::string& text, const Json& reply) {
        // No singleton yet (an empty reply, null data or data without a document) reads as "".
        const Json* document = CloudJson::Member(CloudJson::Data(reply), "data");
        if (succeeded) succeeded(CloudResult(text, CloudJson::Write(document), 0));
      },
      std::move(failed));
}

void ztCloud::UpdateUserSingeltonData(const std::string& typeId, const std::string& json, CloudCallback succeeded,
                                      CloudCallback failed) {
  Json params = Json::object();
  params["entityType"] = typeId;
  params["data"] = Document(json);
  params["acl"] = nullptr;
  params["version"] = -1;
  CloudRequest::Send(
      "updateSingleton", std::move(params),
      [succeeded, typeId](const std::string& text, const Json&) {
        // The result carries the typeId that was sent, not the stored document; a caller that
        // needs the document keeps its own copy or reads it again.
        if (succeeded) succeeded(CloudResult(text, typeId, 0));
      },
      std::move(failed));
}

// ---- Global entities ----

void ztCloud::CreateGlobalData(const std::string& type, const std::string& json, CloudCallback succeeded,
                               CloudCallback failed) {
  Json params = Json::object();
  params["entityType"] = type;
  params["timeToLive"] = 0;
  params["acl"] = nullptr;
  params["data"] = Document(json);
  CloudRequest::Send(
      "createEntity", std::move(params),
      [succeeded](const std::string& text, const Json& reply) {
        // This id is what UpdateGlobalData(), DeleteGlobalData() and GetGlobalData() take to find
        // the entity again, so it is lifted out of the reply for the caller to keep.
        const std::string id = CloudJson::Text(CloudJson::Member(CloudJson::Data(reply), "entityId"));
        if (succeeded) succeeded(CloudResult(text, id, 0));
      },
      std::move(failed));
}

void ztCloud::UpdateGlobalData(const std::string& entityId, const std::string& json, CloudCallback succeeded,
                               CloudCallback failed) {
  Json params = Json::object();
  params["entityId"] = entityId;
  params["data"] = Document(json);
  params["version"] = -1;
  CloudRequest::Send(
      "updateEntity", std::move(params),
      [succeeded, entityId](const std::string& text, const Json&) {
        // Echoes the id of the call, so one callback shared by several updates can tell which
        // entity was written.
        if (succeeded) succeeded(CloudResult(text, entityId, 0));
      },
      std::move(failed));
}

void ztCloud::DeleteGlobalData(const std::string& entityId, CloudCallback succeeded, CloudCallback failed) {
  CloudRequest::Send(
      "deleteEntity", Json{{"entityId", entityId}, {"version", -1}},
      [succeeded](const std::string& text, const Json&) {
        if (succeeded) succeeded(CloudResult(text, std::nullopt, 0));
      },
      std::move(failed));
}

void ztCloud::GetGlobalData(const std::string& entityId, CloudCallback succeeded, CloudCallback failed) {
  CloudRequest::Send(
      "readEntity", Json{{"entityId", entityId}},
      [succeeded](const std::string& text, const Json& reply) {
        // There are two levels: Data() gives the reply's payload, and the member named data inside
        // it is the stored document. Whatever stands beside the document is left in the raw text.
        const Json* document = CloudJson::Member(CloudJson::Data(reply), "data");
        if (succeeded) succeeded(CloudResult(text, CloudJson::Write(document), 0));
      },
      std::move(failed));
}

void ztCloud::GetGlobalDataListByIndex(const std::string& indexId, int32_t maxReturn,
                                       Callback<CloudResultList> succeeded, CloudCallback failed) {
  Json params = Json::object();
  params["entityIndexedId"] = indexId;
  // Passed on as given, with no limit applied here, unlike SearchUsers(), which ignores its
  // caller's number.
  params["maxReturn"] = maxReturn;
  SendList("getEntityListByIndexedId", std::move(params), std::move(succeeded), std::move(failed));
}

void ztCloud::GetGlobalDataListByOwner(const std::string& owner, int32_t maxReturn, Callback<CloudResultList> succeeded,
                                       CloudCallback failed) {
  Json params = Json::object();
  // For the owner p1 this sends {"ownerId":"p1"}. The owner is quoted and escaped first, so no
  // character in it can break the filter's JSON.
  params["where"] = Written("{\"ownerId\":" + CloudJson::Quote(OwnerOrSelf(owner)) + "}");
  // The empty object names no field to sort by, so callers should not count on an order of the
  // entities.
  params["orderBy"] = Json::object();
  params["maxReturn"] = maxReturn;
  SendList("getEntityList", std::move(params), std::move(succeeded), std::move(failed));
}

void ztCloud::GetGlobalDataListByOwnerType(const std::string& owner, const std::string& type, int32_t maxReturn,
                                           Callback<CloudResultList> succeeded, CloudCallback failed) {
  Json params = Json::object();
  // Both conditions sit in one object: owner p1 and type house give
  // {"ownerId":"p1","entityType":"house"}. Only the owner has a default; an empty type is sent as
  // an empty string.
  params["where"] = Written("{\"ownerId\":" + CloudJson::Quote(OwnerOrSelf(owner)) +
                            ",\"entityType\":" + CloudJson::Quote(type) + "}");
  params["orderBy"] = Json::object();
  params["maxReturn"] = maxReturn;
  SendList("getEntityList", std::move(params), std::move(succeeded), std::move(failed));
}

// ---- Leaderboards ----

void ztCloud::PostToLeaderboard(const std::string& leaderboardId, int64_t score, const std::string& json,
                                CloudCallback succeeded, CloudCallback failed) {
  Json params = Json::object();
  params["leaderboardId"] = leaderboardId;
  // Sent as a 64-bit whole number, the same width at which LeaderboardOf() reads scores back.
  params["score"] = score;
  params["data"] = Document(json);
  CloudRequest::Send(
      "postScoreToLeaderboard", std::move(params),
      [succeeded](const std::string& text, const Json&) {
        if (succeeded) succeeded(CloudResult(text, std::nullopt, 0));
      },
      std::move(failed));
}

void ztCloud::RemoveFromLeaderboard(const std::string& leaderboardId, CloudCallback succeeded, CloudCallback failed) {
  CloudRequest::Send(
      "removePlayerScore", Json{{"leaderboardId", leaderboardId}, {"version", -1}},
      [succeeded](const std::string& text, const Json&) {
        // Only the raw reply goes back, without the leaderboardId, so a callback shared by several
        // removals must capture the id itself.
        if (succeeded) succeeded(CloudResult(text, std::nullopt, 0));
      },
      std::move(failed));
}

void ztCloud::GetLeaderboardList(const std::string& leaderboardId, int32_t startIndex, int32_t endIndex,
                                 Callback<CloudResultLeaderboard> succeeded, CloudCallback failed) {
  Json params = Json::object();
  params["leaderboardId"] = leaderboardId;
  // With this order, lower indexes hold higher scores.
  params["sort"] = "HIGH_TO_LOW";
  // Neither the sign nor the order of the two indexes is checked here; they reach the service as
  // given.
  params["startIndex"] = startIndex;
  params["endIndex"] = endIndex;
  SendLeaderboard("getGlobalLeaderboardPage", std::move(params), std::move(succeeded), std::move(failed));
}

void ztCloud::GetLeaderboardPlayerView(const std::string& leaderboardId, int32_t before, int32_t after,
                                       Callback<CloudResultLeaderboard> succeeded, CloudCallback failed) {
  Json params = Json::object();
  params["leaderboardId"] = leaderboardId;
  // Must match the order in GetLeaderboardList(), or the same entries would run in opposite
  // directions in the page and in the player view.
  params["sort"] = "HIGH_TO_LOW";
  // The window is given as numbers of entries around the player, not as indexes, so the caller
  // need not know the player's rank first.
  params["beforeCount"] = before;
  params["afterCount"] = after;
  SendLeaderboard("getGlobalLeaderboardView", std::move(params), std::move(succeeded), std::move(failed));
}

// ---- Scripts and statistics ----

void ztCloud::RunServerScript(const std::string& scriptName, const ScriptParameters& parameters,
                              CloudCallback succeeded, CloudCallback failed) {
  Json params = Json::object();
  params["scriptName"] = scriptName;
  // Parsed back from its text, so the script gets an object and not a quoted string. The blanks
  // that ToJsonText() writes are not part of the parsed value, and no parameters at all give an
  // empty object.
  params["scriptData"] = Written(parameters.ToJsonText());
  CloudRequest::Send(
      "runScript", std::move(params),
      [succeeded](const std::string& text, const Json&) {
        // Whatever the script returns is left in the raw text, since its shape depends on the
        // script; the caller has to parse it.
        if (succeeded) succeeded(CloudResult(text, std::nullopt, 0));
      },
      std::move(failed));
}

void ztCloud::IncrementGlobalStat(const std::string& statId, CloudCallback succeeded, CloudCallback failed) {
  // There is no amount to pass: SendCounter() writes an increment of 1, so a larger step takes
  // several calls.
  SendCounter("incrementGlobalStats", statId, std::move(succeeded), std::move(failed));
}

void ztCloud::IncrementUserStat(const std::string& statId, CloudCallback succeeded, CloudCallback failed) {
  // Differs from the global counter in the operation name alone; the parameter and the reading of
  // the new value are the same.
  SendCounter("incrementUserStats", statId, std::move(succeeded), std::move(failed));
}

}  // namespace ZT::Cloud::API
