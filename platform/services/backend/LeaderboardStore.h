#pragma once
// Leaderboards: one entry per player and board, created by the first post. A board configured
// to keep the highest score ignores a post that does not beat the entry; every other board keeps
// the latest post. Entries sort high to low, ties by the earlier post; ranks start at 1.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace services::backend {

class SqlConnection;
struct BackendOptions;

struct LeaderboardEntry {
  std::string profileId;
  std::string playerName;  // the poster's current name
  int64_t score = 0;
  std::string data;  // JSON text
  int64_t postedAt = 0;
  int64_t rank = 0;
};

// A page of a board, and whether entries lie before and after it.
struct LeaderboardPage {
  std::vector<LeaderboardEntry> entries;
  bool moreBefore = false;
  bool moreAfter = false;
};

class LeaderboardStore {
 public:
  LeaderboardStore(SqlConnection& db, const BackendOptions& options) : db_(db), options_(options) {}

  bool KeepsHighest(const std::string& boardId) const;
  // True when the entry changed.
  bool Post(const std::string& boardId, const std::string& profileId, int64_t score, const std::string& data,
            int64_t now);
  // True when there was an entry.
  bool Remove(const std::string& boardId, const std::string& profileId);
  int64_t Count(const std::string& boardId);
  bool HasEntries(const std::string& boardId);
  // The entries at 0-based positions [first, last], served by the board's order index; "more
  // after" is read from one row past the page, never from a count of the board.
  LeaderboardPage Page(const std::string& boardId, int64_t first, int64_t last);
  // Entries at 0-based positions [first, last].
  std::vector<LeaderboardEntry> Range(const std::string& boardId, int64_t first, int64_t last);
  // The player's 1-based rank, or none.
  std::optional<int64_t> RankOf(const std::string& boardId, const std::string& profileId);

 private:
  SqlConnection& db_;
  const BackendOptions& options_;
};

}  // namespace services::backend
