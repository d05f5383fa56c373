/*
 * Turns leaderboard requests into calls on the leaderboard store and writes its pages as reply
 * text. Posting and removing act on the caller's own entry and answer with an empty object. The
 * page and view operations both end in Reply; they differ in how they find the range, one from
 * given positions and the other from the caller's rank.
 */
#include "services/backend/LeaderboardOperations.h"

#include "services/backend/JsonText.h"
#include "services/backend/OperationTable.h"
#include "services/backend/RequestContext.h"
#include "services/backend/SafeJson.h"

namespace services::backend {

namespace {

using Access = OperationTable::Access;
using Effect = OperationTable::Effect;

std::string Board(RequestContext& ctx) {
  std::string board = ctx.params.Key("leaderboardId");
  // The sort may be left out, but the one order the store offers is the only value accepted.
  if (ctx.params.Has("sort") && ctx.params.Text("sort", 16) != "HIGH_TO_LOW")
    RequestParams::Fail("sort must be HIGH_TO_LOW");
  return board;
}

// Written as text, each entry's stored data copied in as it is kept.
engine::Json Reply(RequestContext& ctx, const std::string& board, const LeaderboardPage& page) {
  // Stays empty when the page has no entries, and CloseArray then writes "[]".
  std::string list;
  for (const auto& e : page.entries) {
    JsonText item;
    item.Member("playerId", e.profileId).Member("score", e.score).Member("rank", e.rank).Member("name", e.playerName);
    item.Raw("data", e.data);
    JsonText::AppendToArray(list, item.Close());
  }
  JsonText reply;
  reply.Member("leaderboardId", board);
  reply.Written("leaderboard", JsonText::CloseArray(std::move(list)));
  reply.Member("moreBefore", page.moreBefore);
  reply.Member("moreAfter", page.moreAfter);
  ctx.replyText = reply.Close();
  // The finished text travels in ctx.replyText; the returned value is only a null.
  return nullptr;
}

// {leaderboardId, score, data}
engine::Json Post(RequestContext& ctx) {
  const std::string board = ctx.params.Key("leaderboardId");
  const int64_t score = ctx.params.Integer("score", INT64_MIN, INT64_MAX);
  const engine::Json data = ctx.params.OptionalObject("data", LeaderboardOperations::kMaxEntryDataBytes);
  // The data is stored in the form SafeJson::Dump writes, which is what lets Reply copy it into
  // the text later without parsing it.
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
  // The end may not precede the start, and since both ends count, a span of 100 allows up to 101
  // entries.
  const int64_t last = ctx.params.Integer("endIndex", first, first + LeaderboardOperations::kMaxPageSpan);
  const LeaderboardPage page = ctx.stores.leaderboards.Page(board, first, last);
  return Reply(ctx, board, page);
}

// {leaderboardId, sort, beforeCount, afterCount}: the caller's entry with its neighbours; an
// empty list when the caller has no entry.
engine::Json View(RequestContext& ctx) {
  const std::string board = Board(ctx);
  const int64_t before = ctx.params.Integer("beforeCount", 0, LeaderboardOperations::kMaxViewSide);
  const int64_t after = ctx.params.Integer("afterCount", 0, LeaderboardOperations::kMaxViewSide);
  const auto rank = ctx.stores.leaderboards.RankOf(board, ctx.profileId());
  if (!rank) return Reply(ctx, board, LeaderboardPage{});
  // Ranks start at 1 and positions at 0. For rank 8 with 2 before and 3 after, the position is 7
  // and the range 5 to 10; for rank 2 with 5 before, the start is held at 0 instead of going to
  // -4.
  const int64_t position = *rank - 1;
  const int64_t first = std::max<int64_t>(0, position - before);
  const int64_t last = position + after;
  LeaderboardPage page = ctx.stores.leaderboards.Page(board, first, last);
  // The caller's entry stands at or after first, so a start above 0 is enough to know that entries
  // come before it.
  page.moreBefore = first > 0;
  return Reply(ctx, board, page);
}

}  // namespace

void LeaderboardOperations::Register(OperationTable& table) {
  table.Add("postScoreToLeaderboard", Access::Session, Post);
  table.Add("removePlayerScore", Access::Session, Remove);
  // The two handlers marked ReadsOnly call only reading methods of the store; one that starts to
  // write must lose the mark.
  table.Add("getGlobalLeaderboardPage", Access::Session, Page, Effect::ReadsOnly);
  table.Add("getGlobalLeaderboardView", Access::Session, View, Effect::ReadsOnly);
}

}  // namespace services::backend
