/*
 * Keeps one row per board and player and works out positions when they are asked for, so no rank
 * is stored. Post decides whether a score replaces the old one and stamps the row with a fresh
 * sequence number. Page, Range and RankOf depend on the same order, score descending and then that
 * number ascending, and a change to it must be made in Range and RankOf alike.
 */
#include "services/backend/LeaderboardStore.h"

#include <algorithm>

#include "services/backend/BackendOptions.h"
#include "services/backend/SqlConnection.h"
#include "services/backend/StoreError.h"

namespace services::backend {

bool LeaderboardStore::KeepsHighest(const std::string& boardId) const {
  return options_.keepHighestBoards.count(boardId) != 0;
}

bool LeaderboardStore::Post(const std::string& boardId, const std::string& profileId, int64_t score,
                            const std::string& data, int64_t now) {
  auto current = db_.Prepare("SELECT score FROM leaderboard_entries WHERE leaderboard_id = ? AND profile_id = ?");
  current.Bind(1, boardId).Bind(2, profileId);
  // On a board that keeps the highest score, an entry of 500 refuses another 500 but takes 501.
  // Refusal comes before a number is drawn, so the entry keeps its data and its place among ties.
  // On other boards, posting an equal score again draws a new number and falls behind the others
  // with that score.
  if (current.Next() && KeepsHighest(boardId) && score <= current.Int(0)) return false;
  // Posts are numbered across the whole store, so ties order by posting, whichever process posted.
  // The number comes from a one-row sequence (the post's transaction holds the store's write
  // lock), so posting costs the same on an empty board and a full one.
  auto seq = db_.Prepare("UPDATE sequences SET value = value + 1 WHERE name = 'post_seq' RETURNING value");
  if (!seq.Next()) throw StoreError("the backend store has no post sequence", false, true);
  const int64_t postSeq = seq.Int(0);
  seq.Run();
  db_.Prepare(
         "INSERT INTO leaderboard_entries (leaderboard_id, profile_id, score, data, posted_at, post_seq) "
         "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (leaderboard_id, profile_id) DO UPDATE SET "
         "score = excluded.score, data = excluded.data, posted_at = excluded.posted_at, post_seq = excluded.post_seq")
      .Bind(1, boardId)
      .Bind(2, profileId)
      .Bind(3, score)
      .Bind(4, data)
      .Bind(5, now)
      .Bind(6, postSeq)
      .Run();
  return true;
}

bool LeaderboardStore::Remove(const std::string& boardId, const std::string& profileId) {
  db_.Prepare("DELETE FROM leaderboard_entries WHERE leaderboard_id = ? AND profile_id = ?")
      .Bind(1, boardId)
      .Bind(2, profileId)
      .Run();
  return db_.Changes() > 0;
}

int64_t LeaderboardStore::Count(const std::string& boardId) {
  auto q = db_.Prepare("SELECT COUNT(*) FROM leaderboard_entries WHERE leaderboard_id = ?");
  q.Bind(1, boardId);
  // COUNT gives one row even for an empty board, so the result of Next needs no check.
  q.Next();
  return q.Int(0);
}

bool LeaderboardStore::HasEntries(const std::string& boardId) {
  auto q = db_.Prepare("SELECT 1 FROM leaderboard_entries WHERE leaderboard_id = ? LIMIT 1");
  q.Bind(1, boardId);
  return q.Next();
}

LeaderboardPage LeaderboardStore::Page(const std::string& boardId, int64_t first, int64_t last) {
  LeaderboardPage page;
  if (first < 0) first = 0;
  if (last < first) return page;
  // One row past the page tells whether more follow, without counting the board.
  page.entries = Range(boardId, first, last + 1);
  // For positions 10 to 19, Range is asked for 11 rows: getting all 11 means more follow, and the
  // extra one is dropped. Because of the added row, last must stay below the largest int64_t.
  if (static_cast<int64_t>(page.entries.size()) > last - first + 1) {
    page.moreAfter = true;
    page.entries.pop_back();
  }
  // An entry on the page proves that others precede it when first is above 0. A page past the end
  // is empty, so the board is asked: starting at 50 on a board of 10 entries still reports more
  // before.
  page.moreBefore = first > 0 && (!page.entries.empty() || HasEntries(boardId));
  return page;
}

std::vector<LeaderboardEntry> LeaderboardStore::Range(const std::string& boardId, int64_t first, int64_t last) {
  std::vector<LeaderboardEntry> out;
  if (first < 0) first = 0;
  if (last < first) return out;
  // The cap keeps a very wide range from reserving memory for rows the board may not have.
  out.reserve(static_cast<size_t>(std::min<int64_t>(last - first + 1, 1024)));
  // The left join keeps entries whose profile row is gone, with an empty name.
  auto q = db_.Prepare(
      "SELECT e.profile_id, COALESCE(p.player_name, ''), e.score, e.data, e.posted_at "
      "FROM leaderboard_entries e LEFT JOIN profiles p ON p.profile_id = e.profile_id "
      "WHERE e.leaderboard_id = ? ORDER BY e.score DESC, e.post_seq ASC LIMIT ? OFFSET ?");
  q.Bind(1, boardId).Bind(2, last - first + 1).Bind(3, first);
  // Ranks run on from the offset, so tied scores still get different ranks.
  int64_t rank = first + 1;
  while (q.Next()) out.push_back({q.Text(0), q.Text(1), q.Int(2), q.Text(3), q.Int(4), rank++});
  return out;
}

std::optional<int64_t> LeaderboardStore::RankOf(const std::string& boardId, const std::string& profileId) {
  auto own = db_.Prepare("SELECT score, post_seq FROM leaderboard_entries WHERE leaderboard_id = ? AND profile_id = ?");
  own.Bind(1, boardId).Bind(2, profileId);
  if (!own.Next()) return std::nullopt;
  // Counts the entries that sort before the player's and adds one. With scores 900, 700 (number 4)
  // and 700 (number 9), the last has two ahead and gets rank 3.
  auto ahead = db_.Prepare(
      "SELECT COUNT(*) FROM leaderboard_entries WHERE leaderboard_id = ? AND "
      "(score > ? OR (score = ? AND post_seq < ?))");
  ahead.Bind(1, boardId).Bind(2, own.Int(0)).Bind(3, own.Int(0)).Bind(4, own.Int(1));
  ahead.Next();
  return ahead.Int(0) + 1;
}

}  // namespace services::backend
