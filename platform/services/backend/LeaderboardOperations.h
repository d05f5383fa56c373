#pragma once
// Leaderboards: "postScoreToLeaderboard", "removePlayerScore", "getGlobalLeaderboardPage" and
// "getGlobalLeaderboardView". Page and view replies:
//   {"leaderboardId","leaderboard":[{"playerId","score","rank","name","data"}],
//    "moreBefore","moreAfter"}
// Boards here never rotate, so replies carry no "timeBeforeReset".

#include <cstddef>

namespace services::backend {

class OperationTable;

class LeaderboardOperations {
 public:
  static constexpr int kMaxPageSpan = 100;  // endIndex - startIndex
  static constexpr int kMaxViewSide = 100;  // beforeCount, afterCount
  static constexpr size_t kMaxEntryDataBytes = size_t{16} * 1024;

  static void Register(OperationTable& table);
};

}  // namespace services::backend
