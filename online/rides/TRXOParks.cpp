// The rides service's parks: one park per user, found by id or name, ranked on the park
// boards, and the park-names lookup the follow lists use.

#include <algorithm>

#include "engine/util/AsciiText.h"
#include "online/cloud/CloudJson.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/CloudFailure.h"
#include "online/rides/TRXO.h"
#include "online/rides/TRXOReplies.h"
#include "online/rides/records/ParkNames.h"

namespace TRX::Online {

using engine::AsciiText;
using ZT::Cloud::API::CloudJson;
using ZT::Cloud::API::CloudLeaderboardItem;
using ZT::Cloud::API::CloudResult;
using ZT::Cloud::API::CloudResultLeaderboard;
using ZT::Cloud::API::CloudResultUsers;
using ZT::Cloud::API::CloudUserInfo;
using ZT::Cloud::API::ScriptParameters;
using ZT::Cloud::API::ztCloud;

namespace {

constexpr const char* kRankingBoard = "parkRanking";
constexpr const char* kFollowersBoard = "parkFollowers";
constexpr const char* kNewBoard = "parkNew";

// Where a listed park's rank comes from. Position numbers the readable entries from 1, Stored
// keeps the rank found in the entry's own data, and Entry takes the rank the backend gives the
// entry.
enum class RankFrom { Position, Stored, Entry };

TRXO_PARK_LIST ParksOf(const CloudResultLeaderboard& result, RankFrom rank) {
  TRXO_PARK_LIST list;
  int32_t position = 0;
  for (const CloudLeaderboardItem& entry : result.leaderboard) {
    auto park = std::make_shared<TRXO_PARK>();
    // Skipping happens before the position is counted, so the ranks have no gaps: with an
    // unreadable second entry of three, the other two get 1 and 2.
    if (!TRXOReplies::ReadShared(*park, entry.data, "A park board entry")) continue;
    // The park is the poster's, whatever its data says.
    if (!entry.owner.empty()) park->userId = entry.owner;
    ++position;
    if (rank == RankFrom::Position) park->stats_rank = position;
    // Numbering from 1 would be wrong for a player view, which need not start at the top of the
    // board.
    if (rank == RankFrom::Entry) park->stats_rank = entry.rank;
    list.parks.push_back(std::move(park));
  }
  TRXO::BadWordFilter(list);
  return list;
}

// Every park board goes through here. `board` is used after the sign-in answers, so it must point
// to text that lives on, as the constants above do.
void ParkBoard(const char* board, bool playerView, RankFrom rank, Answer<TRXO_PARK_LIST> succeeded, Failed failed) {
  TRXO::SignIn(
      [board, playerView, rank, succeeded, failed] {
        // Both requests below give the same kind of result, so one answer serves either of them.
        auto answer = [rank, succeeded](const CloudResultLeaderboard& result) {
          if (succeeded) succeeded(ParksOf(result, rank));
        };
        if (playerView)
          ztCloud::GetLeaderboardPlayerView(board, 10, 10, answer, AsCloudFailure(failed));
        else
          ztCloud::GetLeaderboardList(board, 0, 100, answer, AsCloudFailure(failed));
      },
      failed);
}

TRXO_PARK ParkOfUser(const CloudUserInfo& user) {
  // Only the name, the id and the summary data are filled in. A park made from a profile has no
  // board statistics, so its rank and score fields keep their defaults.
  TRXO_PARK park;
  park.parkName = user.profileName;
  park.userId = user.profileId;
  // The profile's summary data, which this client never receives.
  park.userData = user.playerSummaryData.value_or("");
  return park;
}

// The signed-in user's park for a board post.
TRXO_PARK OwnPark() {
  TRXO_PARK park;
  // Both callers get here from inside a SignIn callback, so the id is read for the session that
  // makes the post.
  park.userId = ztCloud::CloudUserId();
  park.parkName = TRXO::GetParkName();
  return park;
}

}  // namespace

// The name is filtered on the local copy before the answer, as it is for parks that come from
// lists and boards.
void TRXO::GetPark(const std::string& ownerId, Answer<TRXO_PARK> succeeded, Failed failed) {
  SignIn(
      [ownerId, succeeded, failed] {
        ztCloud::GetUserInfo(
            ownerId,
            [succeeded](const CloudUserInfo& user) {
              TRXO_PARK park = ParkOfUser(user);
              BadWordFilter(park);
              if (succeeded) succeeded(park);
            },
            AsCloudFailure(failed));
      },
      failed);
}

void TRXO::SearchParks(const std::string& query, Answer<TRXO_PARK_LIST> succeeded, Failed failed) {
  // The lower-case copy serves only to recognise the board keywords, so "@Top" works like "@top".
  // An ordinary search sends the query as it was typed.
  const std::string lower = AsciiText::ToLower(query);
  // The keywords are handled ahead of SignIn because the board methods sign in themselves. Each
  // one returns at once, so the moved callbacks are not used again.
  if (lower == "@top") return GetTopParks(std::move(succeeded), std::move(failed));
  if (lower == "@new") return GetNewParks(std::move(succeeded), std::move(failed));
  if (lower == "@followers") return GetMostFollowers(std::move(succeeded), std::move(failed));
  SignIn(
      [query, succeeded, failed] {
        ztCloud::SearchUsers(
            query, 100,
            [succeeded](const CloudResultUsers& result) {
              TRXO_PARK_LIST list;
              for (const CloudUserInfo& user : result.users)
                list.parks.push_back(std::make_shared<TRXO_PARK>(ParkOfUser(user)));
              // The search runs on the backend with the unfiltered names, so a park can be found
              // by a word that its displayed name no longer shows.
              BadWordFilter(list);
              if (succeeded) succeeded(list);
            },
            AsCloudFailure(failed));
      },
      failed);
}

void TRXO::GetTopParks(Answer<TRXO_PARK_LIST> succeeded, Failed failed) {
  // Ranks are counted from the top of the returned list and replace any rank stored in the entry,
  // which may date from the time of the post.
  ParkBoard(kRankingBoard, false, RankFrom::Position, std::move(succeeded), std::move(failed));
}
void TRXO::GetMostFollowers(Answer<TRXO_PARK_LIST> succeeded, Failed failed) {
  ParkBoard(kFollowersBoard, false, RankFrom::Position, std::move(succeeded), std::move(failed));
}
void TRXO::GetNewParks(Answer<TRXO_PARK_LIST> succeeded, Failed failed) {
  // The one board whose entries keep the rank stored in their own data.
  ParkBoard(kNewBoard, false, RankFrom::Stored, std::move(succeeded), std::move(failed));
}
void TRXO::GetTopParksPlayerView(Answer<TRXO_PARK_LIST> succeeded, Failed failed) {
  // Uses the same board as GetTopParks, but with the backend's own ranks.
  ParkBoard(kRankingBoard, true, RankFrom::Entry, std::move(succeeded), std::move(failed));
}
void TRXO::GetMostFollowersPlayerView(Answer<TRXO_PARK_LIST> succeeded, Failed failed) {
  ParkBoard(kFollowersBoard, true, RankFrom::Entry, std::move(succeeded), std::move(failed));
}

// Gives the user's own entry on the ranking board. A user without an entry gets a default park
// through `succeeded`, so callers cannot take success as proof of being ranked. UpdateParkRanking
// builds on this.
void TRXO::GetParkPlayerRanking(Answer<TRXO_PARK> succeeded, Failed failed) {
  SignIn(
      [succeeded, failed] {
        ztCloud::GetLeaderboardPlayerView(
            kRankingBoard, 0, 0,
            [succeeded](const CloudResultLeaderboard& result) {
              TRXO_PARK park;
              if (!result.leaderboard.empty()) {
                const CloudLeaderboardItem& entry = result.leaderboard.front();
                // If the read fails, the park is reset, so nothing that the attempt may have left
                // behind reaches the caller.
                if (TRXOReplies::ReadShared(park, entry.data, "The park's own board entry"))
                  park.stats_rank = entry.rank;
                else
                  park = TRXO_PARK();
              }
              BadWordFilter(park);
              if (succeeded) succeeded(park);
            },
            AsCloudFailure(failed));
      },
      failed);
}

// Adds the earnings to the totals stored in the user's board entry and posts the result. The
// totals grow with every call, so each earnings list must be passed once only. If the current
// entry cannot be fetched, nothing is posted, as the old totals would otherwise be lost.
void TRXO::UpdateParkRanking(const TRXO_EARNINGS_LIST& rewards, Done succeeded, Failed failed) {
  int64_t views = 0;
  int64_t likes = 0;
  for (const auto& earning : rewards.rewards) {
    if (!earning) continue;
    // Widening the first operand makes the whole addition 64-bit, so large counts do not overflow
    // while they are summed.
    views += static_cast<int64_t>(earning->views) + earning->views_extra;
    likes += static_cast<int64_t>(earning->favs) + earning->favs_extra;
  }
  SignIn(
      [views, likes, succeeded, failed] {
        GetParkPlayerRanking(
            [views, likes, succeeded, failed](const TRXO_PARK& ranked) {
              TRXO_PARK park = ranked;
              const TRXO_PARK own = OwnPark();
              // The stored entry supplies the statistics, but the id and the name are set anew.
              // This gives a first post its identity and carries a renamed park's new name to the
              // board.
              park.userId = own.userId;
              park.parkName = own.parkName;
              // A negative stored total counts as 0, so -5 plus 12 gives 12. The addition is
              // 64-bit and the low 32 bits of the result are kept.
              auto sum = [](int32_t stored, int64_t add) {
                return static_cast<int32_t>(static_cast<uint32_t>(std::max<int32_t>(stored, 0) + add));
              };
              park.stats_views = sum(park.stats_views, views);
              park.stats_likes = sum(park.stats_likes, likes);
              // A like is worth 100 views. With 3 likes and 250 views stored, earnings of 2 likes
              // and 40 views give 5 and 290, and so a score of 5 * 100 + 290 = 790. It must come
              // after both sums, and the unsigned arithmetic keeps an overflow defined.
              park.stats_score = static_cast<int32_t>(static_cast<uint32_t>(park.stats_likes) * 100u +
                                                      static_cast<uint32_t>(park.stats_views));
              // The exported park goes along with the score because it holds the running totals:
              // the next update reads them back from this entry.
              ztCloud::PostToLeaderboard(
                  kRankingBoard, park.stats_score, park.ExportJson(),
                  [succeeded](const CloudResult&) {
                    if (succeeded) succeeded();
                  },
                  AsCloudFailure(failed));
            },
            failed);
      },
      failed);
}

// Brings the followers board in line with the stored follower count and answers with that count,
// whether the entry was posted or removed.
void TRXO::UpdateFollowersRanking(Answer<int> succeeded, Failed failed) {
  SignIn(
      [succeeded, failed] {
        GetFollowersCount(
            [succeeded, failed](const int& count) {
              // The count is captured by value, since the reference it arrives in need not be
              // valid when the board request answers.
              auto answer = [succeeded, count](const CloudResult&) {
                if (succeeded) succeeded(count);
              };
              if (count <= 0) {
                // A park that lost its followers leaves the board rather than keep its old count.
                ztCloud::RemoveFromLeaderboard(kFollowersBoard, answer, AsCloudFailure(failed));
                return;
              }
              TRXO_PARK park = OwnPark();
              // The count is both the entry's score, which the board is ordered by, and a field of
              // the park, where readers of the entry's data find it.
              park.stats_followers = count;
              ztCloud::PostToLeaderboard(kFollowersBoard, count, park.ExportJson(), answer, AsCloudFailure(failed));
            },
            failed);
      },
      failed);
}

// Takes the ids as one text separated by ";", the form ReadIdList already has. It does not sign in
// itself, so it has to be called from within a SignIn callback, as ReadIdList does.
void TRXO::GetParkNames(const std::string& parkIds, Answer<std::map<std::string, std::string>> succeeded,
                        Failed failed) {
  ztCloud::RunServerScript(
      "GetParkNames", ScriptParameters{{"parkIds", parkIds}},
      [succeeded, failed](const CloudResult& result) {
        // The whole reply is read; the park-names document is the script's response data.
        const auto reply = CloudJson::Parse(result.jsonData.value_or(""));
        // The document sits under "response" and then "data". A reply that does not parse starts
        // the chain with null.
        const engine::Json* document =
            CloudJson::Member(CloudJson::Member(reply ? CloudJson::Data(*reply) : nullptr, "response"), "data");
        ParkNames names;
        std::string error;
        // The null test comes first, so a missing document leaves `error` empty and is logged as
        // "no park names". The document is written back to text because TryRead takes text.
        if (document == nullptr || !RecordJson::TryRead(names, CloudJson::Write(document), &error)) {
          TRXOReplies::LogSkipped("The park names reply", error.empty() ? "no park names" : error);
          if (failed) failed(TRXOReplies::MalformedData());
          return;
        }
        // Should an id occur twice, emplace keeps the first name. Ids the reply leaves out are
        // simply not in the map, and NamedPark gives those parks an empty name.
        std::map<std::string, std::string> byId;
        for (const auto& park : names.Parks)
          if (park) byId.emplace(park->Id, park->Name);
        if (succeeded) succeeded(byId);
      },
      AsCloudFailure(failed));
}

}  // namespace TRX::Online
