// The rides service's follows: the "Follow" and "Unfollow" scripts, the followed parks held
// for the follow buttons, and the user's followers.

#include <algorithm>

#include "engine/core/Engine.h"
#include "online/cloud/CloudJson.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/CloudFailure.h"
#include "online/rides/TRXO.h"
#include "online/rides/TRXOReplies.h"
#include "online/rides/TRXOState.h"

namespace TRX::Online {

using ZT::Cloud::API::CloudJson;
using ZT::Cloud::API::CloudResult;
using ZT::Cloud::API::ScriptParameters;
using ZT::Cloud::API::ztCloud;

namespace {

// Limits the parks that GetFollowers returns, not the total it reports.
constexpr size_t kMaxFollowerParks = 100;

// Every piece between the ";" of an id list, empty ones included.
std::vector<std::string> Split(const std::string& text) {
  // "a;;b" gives "a", "" and "b", and text without a ";" gives one piece. After a final ";"
  // `start` equals the text's length, which substr accepts, so the last piece is empty. Callers
  // skip the empty pieces themselves.
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(';', start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return pieces;
}

// An id without a known name still gets a park, with an empty name, so no followed park or
// follower drops out because its name is missing.
std::shared_ptr<TRXO_PARK> NamedPark(const std::string& id, const std::map<std::string, std::string>& names) {
  auto park = std::make_shared<TRXO_PARK>();
  park->userId = id;
  auto it = names.find(id);
  park->parkName = it == names.end() ? "" : it->second;
  return park;
}

// Copies the followee's id up front, then runs the script with the signed-in user as follower.
// `confirmed` runs only once the script has succeeded, which keeps the local list from changing on
// a failed request. A null park sends an empty followee id.
void RunFollowScript(const char* script, const ParkData& park, std::function<void()> confirmed, Failed failed) {
  const std::string followee = park ? park->userId : "";
  TRXO::SignIn(
      [script, followee, confirmed, failed] {
        ScriptParameters parameters;
        parameters.Set("follower", ztCloud::CloudUserId()).Set("followee", followee);
        ztCloud::RunServerScript(
            script, parameters, [confirmed](const CloudResult&) { confirmed(); }, AsCloudFailure(failed));
      },
      failed);
}

}  // namespace

void TRXO::FollowPark(const ParkData& park, Done succeeded, Failed failed) {
  RunFollowScript(
      "Follow", park,
      [park, succeeded] {
        // The local list is updated only if one is held. Starting a new list with this single park
        // would make it look like the user's complete list, so that is left to
        // RefreshFollowingList.
        if (auto& list = State()._following; list && park) {
          // Following a park twice must not add a second entry, because UnFollowPark erases just
          // the first match.
          const bool held = std::any_of(list->parks.begin(), list->parks.end(),
                                        [&](const auto& p) { return p && p->userId == park->userId; });
          // The caller's own park object is shared with the list, not copied, so later edits to it
          // show up there.
          if (!held) list->parks.push_back(park);
        }
        if (succeeded) succeeded();
      },
      failed);
}

void TRXO::UnFollowPark(const ParkData& park, Done succeeded, Failed failed) {
  RunFollowScript(
      "Unfollow", park,
      [park, succeeded] {
        // Matches by user id, so the park passed in need not be the same object as the one in the
        // list. If no list is held or the id is absent, the call still succeeds.
        if (auto& list = State()._following; list && park) {
          auto it = std::find_if(list->parks.begin(), list->parks.end(),
                                 [&](const auto& p) { return p && p->userId == park->userId; });
          if (it != list->parks.end()) list->parks.erase(it);
        }
        if (succeeded) succeeded();
      },
      failed);
}

// Can be null, as the code above allows for. FollowPark and UnFollowPark edit the returned object
// in place, while RefreshFollowingList puts a new one in its place, so a pointer kept across a
// refresh shows the old list.
std::shared_ptr<TRXO_PARK_LIST> TRXO::following() { return State()._following; }

// Reads the id text from a singleton, fetches the parks' names and hands both over together. An
// empty singleton, a missing or non-string "follow" and an empty text all count as an empty list
// and go to `succeeded`, without a request for names. `succeeded` is called unchecked and must
// hold a function.
void TRXO::ReadIdList(
    const std::string& singleton,
    std::function<void(std::vector<std::string> pieces, std::map<std::string, std::string> names)> succeeded,
    Failed failed) {
  SignIn(
      [singleton, succeeded, failed] {
        ztCloud::GetUserSingeltonData(
            singleton,
            [succeeded, failed](const CloudResult& result) {
              if (result.result.empty()) return succeeded({}, {});
              const auto data = CloudJson::Parse(result.result);
              const engine::Json* follow = CloudJson::Member(data ? &*data : nullptr, "follow");
              if (follow == nullptr || !follow->is_string() || follow->get_ref<const std::string&>().empty())
                return succeeded({}, {});
              // "id1;id2;": one trailing ";" is cut, then the text splits on ";".
              std::string text = follow->get<std::string>();
              // Without this cut, "a;b;" would split into "a", "b" and an empty third piece. A
              // text of just ";" becomes empty here and ends at the next line.
              if (text.back() == ';') text.pop_back();
              if (text.empty()) return succeeded({}, {});
              // The pieces keep the list's order, which the name map, sorted by id, does not; that
              // is why both are passed on.
              std::vector<std::string> pieces = Split(text);
              GetParkNames(
                  text,
                  [succeeded, pieces](const std::map<std::string, std::string>& names) { succeeded(pieces, names); },
                  failed);
            },
            AsCloudFailure(failed));
      },
      failed);
}

// Builds a complete new list and swaps it in only after the names have arrived, so a failure
// leaves the old list in place. The swap comes before `succeeded`, so a callback that calls
// following() already gets the new list.
void TRXO::RefreshFollowingList(Done succeeded, Failed failed) {
  ReadIdList(
      "following",
      [succeeded](std::vector<std::string> pieces, std::map<std::string, std::string> names) {
        auto list = std::make_shared<TRXO_PARK_LIST>();
        for (const std::string& id : pieces)
          if (!id.empty()) list->parks.push_back(NamedPark(id, names));
        State()._following = list;
        if (succeeded) succeeded();
      },
      failed);
}

// Reports the number of all non-empty ids, but parks only from the first 100 pieces: 150 ids
// without gaps give a total of 150 and 100 parks. The list is local to the call and is not kept in
// the shared state.
void TRXO::GetFollowers(std::function<void(int total, const TRXO_PARK_LIST& parks)> succeeded, Failed failed) {
  ReadIdList(
      "followers",
      [succeeded](std::vector<std::string> pieces, std::map<std::string, std::string> names) {
        TRXO_PARK_LIST list;
        int total = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
          if (pieces[i].empty()) continue;
          ++total;
          // The limit is on the piece's index, so empty pieces use up places too.
          if (i < kMaxFollowerParks) list.parks.push_back(NamedPark(pieces[i], names));
        }
        if (succeeded) succeeded(total, list);
      },
      failed);
}

// Takes the stored "count" instead of counting ids, so no names are fetched. An empty or
// unparsable singleton is answered as 0 through `succeeded`, not as a failure.
void TRXO::GetFollowersCount(Answer<int> succeeded, Failed failed) {
  SignIn(
      [succeeded, failed] {
        ztCloud::GetUserSingeltonData(
            "followers",
            [succeeded](const CloudResult& result) {
              int count = 0;
              if (!result.result.empty())
                if (const auto data = CloudJson::Parse(result.result))
                  count = CloudJson::Int32(CloudJson::Member(&*data, "count"));
              if (succeeded) succeeded(count);
            },
            AsCloudFailure(failed));
      },
      failed);
}

}  // namespace TRX::Online
