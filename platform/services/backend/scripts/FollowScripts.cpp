/*
 * Keeps the two sides of a follow in step: the follower's list of parks and the followee's list of
 * followers. Both scripts validate the pair with ReadPair and hand it to Change, which reads both
 * lists, edits them in memory and writes both back. The lists are stored as semicolon-separated
 * text inside a JSON object, and SplitIds and JoinIds are the only places here that know that
 * format.
 */
#include "services/backend/scripts/FollowScripts.h"

#include <algorithm>

#include "services/backend/ReasonCodes.h"
#include "services/backend/RequestParams.h"
#include "services/backend/SafeJson.h"
#include "services/backend/ScriptCaller.h"
#include "services/backend/ServiceError.h"

namespace services::backend {

namespace {

struct Pair {
  std::string follower;
  std::string followee;
};

// Throws before anything is read or written, so Change can rely on two different ids with the
// caller as follower.
Pair ReadPair(ScriptCaller& caller, const engine::Json& params) {
  const RequestParams p(params);
  Pair pair{p.Id("follower"), p.Id("followee")};
  if (pair.follower != caller.profileId())
    throw ServiceError(ReasonCodes::kNotCaller, "Only the signed-in profile can follow or unfollow for itself");
  if (pair.followee == pair.follower) throw ServiceError(ReasonCodes::kScriptRefused, "A park cannot follow itself");
  return pair;
}

// A missing singleton, unreadable data or a member of the wrong type all read as an empty list.
std::vector<std::string> ReadIds(ScriptCaller& caller, const std::string& profileId, const char* type) {
  auto singleton = caller.stores().singletons.Find(profileId, type);
  if (!singleton) return {};
  auto data = SafeJson::Parse(singleton->data);
  if (!data || !data->is_object()) return {};
  auto follow = data->find("follow");
  if (follow == data->end() || !follow->is_string()) return {};
  return FollowScripts::SplitIds(follow->get<std::string>());
}

void WriteIds(ScriptCaller& caller, const std::string& profileId, const char* type, const std::vector<std::string>& ids,
              bool withCount) {
  engine::Json data = engine::Json::object();
  data["follow"] = FollowScripts::JoinIds(ids);
  // The count is taken from the list being written, so the two cannot drift apart.
  if (withCount) data["count"] = ids.size();
  caller.stores().singletons.Put(profileId, type, SafeJson::Dump(data), caller.nowMillis());
}

// Each list is edited by its own content: if an id is already in one list but not in the other, a
// follow adds it only where it is missing. An unfollow removes every copy of the id.
void Change(ScriptCaller& caller, const Pair& pair, bool follow) {
  auto following = ReadIds(caller, pair.follower, FollowScripts::kFollowing);
  auto followers = ReadIds(caller, pair.followee, FollowScripts::kFollowers);
  auto edit = [follow](std::vector<std::string>& ids, const std::string& id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (follow && it == ids.end()) ids.push_back(id);
    if (!follow) ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  };
  edit(following, pair.followee);
  edit(followers, pair.follower);
  WriteIds(caller, pair.follower, FollowScripts::kFollowing, following, false);
  WriteIds(caller, pair.followee, FollowScripts::kFollowers, followers, true);
}

}  // namespace

// Empty pieces are dropped, so "a;;b" and "a;b;" both give a and b.
std::vector<std::string> FollowScripts::SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  size_t start = 0;
  while (start <= text.size()) {
    // Without a further semicolon find returns npos, which min turns into the end of the text;
    // start then moves past the end and the loop stops.
    const size_t end = std::min(text.find(';', start), text.size());
    if (end > start) ids.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return ids;
}

// Each id ends with a semicolon, the last one too. SplitIds restores the same list as long as no
// id is empty or contains a semicolon.
std::string FollowScripts::JoinIds(const std::vector<std::string>& ids) {
  std::string text;
  for (const auto& id : ids) text += id + ";";
  return text;
}

ScriptReply FollowScripts::Follow(ScriptCaller& caller, const engine::Json& params) {
  const Pair pair = ReadPair(caller, params);
  // Called only for its refusal of an unknown park, so the result is dropped; it must run before
  // Change writes the lists.
  caller.stores().profiles.Get(pair.followee);
  Change(caller, pair, true);
  return ScriptReply::Success(engine::Json::object());
}

ScriptReply FollowScripts::Unfollow(ScriptCaller& caller, const engine::Json& params) {
  Change(caller, ReadPair(caller, params), false);
  return ScriptReply::Success(engine::Json::object());
}

}  // namespace services::backend
