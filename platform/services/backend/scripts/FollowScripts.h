#pragma once
// "Follow" and "Unfollow" {"follower": id, "followee": id}: the caller starts or stops
// following another user's park. The follower is always the caller: a request that names
// anyone else is refused (kNotCaller). The scripts keep two user singletons, which clients
// read but never write:
//   "following" of the follower   {"follow": "id1;id2;"}
//   "followers" of the followee   {"follow": "id1;id2;", "count": n}
// Both are written on every success, so readers always find their keys. Following twice or
// unfollowing a park that is not followed succeeds without a change. Answers {}.
// Refusals: kInvalidParameter, kNotCaller, kProfileNotFound (Follow: no such park),
// kScriptRefused (following oneself).

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/backend/ScriptReply.h"

namespace services::backend {

class ScriptCaller;

class FollowScripts {
 public:
  static constexpr const char* kFollow = "Follow";
  static constexpr const char* kUnfollow = "Unfollow";
  static constexpr const char* kFollowing = "following";
  static constexpr const char* kFollowers = "followers";

  static ScriptReply Follow(ScriptCaller& caller, const engine::Json& params);
  static ScriptReply Unfollow(ScriptCaller& caller, const engine::Json& params);

  // "id1;id2;" as its ids (empty pieces dropped), and back.
  static std::vector<std::string> SplitIds(const std::string& text);
  static std::string JoinIds(const std::vector<std::string>& ids);
};

}  // namespace services::backend
