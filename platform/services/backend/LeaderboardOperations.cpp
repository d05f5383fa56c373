#include "services/backend/LeaderboardOperations.h"

#include "services/backend/OperationTable.h"
#include "services/backend/RequestContext.h"
#include "services/backend/SafeJson.h"

namespace services::backend {

namespace {

using Access = OperationTable::Access;

std::string Board(RequestContext& ctx) {
  std::string board = ctx.params.Key("leaderboardId");
  if (ctx.params.Has("sort") && ctx.params.Text("sort", 16) != "HIGH_TO_LOW")
    RequestParams::Fail("sort must be HIGH_TO_LOW");
  return board;
}

engine::Json Reply(const std::string& board, const std::vector<LeaderboardEntry>& entries, bool moreBefore,
                   bool moreAfter) {
  engine::Json list = engine::Json::array();
  for (const auto& e : entries) {
    engine::Json item = engine::Json::object();
    item["playerId"] = e.profileId;
    item["score"] = e.score;
    item["rank"] = e.rank;
    item["name"] = e.playerName;
    auto data = SafeJson::Parse(e.data);
    item["data"] = data ? *data : engine::Json::object();
    list.push_back(item);
  }
  engine::Json reply = engine::Json::object();
  reply["leaderboardId"] = board;
  reply["leaderboard"] = list;
  reply["moreBefore"] = moreBefore;
  reply["moreAfter"] = moreAfter;
  return reply;
}

// {leaderboardId, score, data}
engine::Json Post(RequestContext& ctx) {
  const std::string board = ctx.params.Key("leaderboardId");
  const int64_t score = ctx.params.Integer("score", INT64_MIN, INT64_MAX);
  const engine::Json data = ctx.params.OptionalObject("data", LeaderboardOperations::kMaxEntryDataBytes);
  ctx.stores.leaderboards.Post(board, ctx.profileId(), score, SafeJson::Dump(data), ctx.now);
  return engine::Json::object();
}

// {leaderboardId, version}; removing an entry that is not there succeeds.
engine::Json Remove(RequestContext& ctx) {
  const std::string board = ctx.params.Key("leaderboardId");
  ctx.params.OptionalInteger("version", -1, INT64_MAX, -1);
  ctx.stores.leaderboards.Remove(board, ctx.profileId());
  return engine::Json::object();
}

// {leaderboardId, sort, startIndex, endIndex}: positions from 0, both ends included.
engine::Json Page(RequestContext& ctx) {
  const std::string board = Board(ctx);
  const int64_t first = ctx.params.Integer("startIndex", 0, INT32_MAX);
  const int64_t last = ctx.params.Integer("endIndex", first, first + LeaderboardOperations::kMaxPageSpan);
  const auto entries = ctx.stores.leaderboards.Range(board, first, last);
  const int64_t count = ctx.stores.leaderboards.Count(board);
  return Reply(board, entries, first > 0 && count > 0, last + 1 < count);
}

// {leaderboardId, sort, beforeCount, afterCount}: the caller's entry with its neighbours; an
// empty list when the caller has no entry.
engine::Json View(RequestContext& ctx) {
  const std::string board = Board(ctx);
  const int64_t before = ctx.params.Integer("beforeCount", 0, LeaderboardOperations::kMaxViewSide);
  const int64_t after = ctx.params.Integer("afterCount", 0, LeaderboardOperations::kMaxViewSide);
  const auto rank = ctx.stores.leaderboards.RankOf(board, ctx.profileId());
  if (!rank) return Reply(board, {}, false, false);
  const int64_t position = *rank - 1;
  const int64_t first = std::max<int64_t>(0, position - before);
  const int64_t last = position + after;
  const int64_t count = ctx.stores.leaderboards.Count(board);
  return Reply(board, ctx.stores.leaderboards.Range(board, first, last), first > 0, last + 1 < count);
}

}  // namespace

void LeaderboardOperations::Register(OperationTable& table) {
  table.Add("postScoreToLeaderboard", Access::Session, Post);
  table.Add("removePlayerScore", Access::Session, Remove);
  table.Add("getGlobalLeaderboardPage", Access::Session, Page);
  table.Add("getGlobalLeaderboardView", Access::Session, View);
}

}  // namespace services::backend
