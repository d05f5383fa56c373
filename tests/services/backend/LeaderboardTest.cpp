// Leaderboards: one entry per player, the keep rule per board, order, ranks, pages and views.

#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

using engine::Json;

// Posts scores to named boards and reads them back as pages or as a view around one player. Post,
// Page and Entries wrap the calls, so a test reads as a list of scores followed by the expected
// order. Boards need no setup before the first post, and what a board keeps from repeated posts
// depends on its name.
class LeaderboardTest : public ServiceFixture {
 protected:
  void Post(const SignedIn& who, const std::string& board, int64_t score, const Json& data = Json::object()) {
    Ok("postScoreToLeaderboard", {{"leaderboardId", board}, {"score", score}, {"data", data}}, who.sessionId);
  }
  // Both indexes count from zero and both ends are included: 1 to 2 gives the entries ranked 2 and
  // 3. A last index past the end is fine and returns what there is.
  Json Page(const SignedIn& who, const std::string& board, int first, int last) {
    return Ok("getGlobalLeaderboardPage",
              {{"leaderboardId", board}, {"sort", "HIGH_TO_LOW"}, {"startIndex", first}, {"endIndex", last}},
              who.sessionId);
  }
  // Pairs in page order, so one comparison covers who is listed, with what score, and where.
  std::vector<std::pair<std::string, int64_t>> Entries(const Json& page) {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const auto& e : page["leaderboard"])
      out.emplace_back(e["playerId"].get<std::string>(), e["score"].get<int64_t>());
    return out;
  }
};

TEST_F(LeaderboardTest, SomeBoardsKeepTheHighestScoreAndTheOthersTheLatest) {
  struct Case {
    const char* board;
    int64_t kept;
  };
  const Case cases[] = {
      {"trxTopRides", 900}, {"trxMostViewed", 900}, {"trxRidesValue", 900},
      {"trxRidesNew", 300}, {"parkFollowers", 300}, {"parkRanking", 300},
  };
  SignedIn me = SignInAnonymous("device-1");
  for (const Case& c : cases) {
    // The highest score is the middle post and the latest is the last, so the two rules give
    // different results and neither keeps the first. The "v" member tells which post's data stayed
    // with the score: 2 goes with 900, 3 with 300.
    Post(me, c.board, 500, {{"v", 1}});
    Post(me, c.board, 900, {{"v", 2}});
    Post(me, c.board, 300, {{"v", 3}});
    auto page = Page(me, c.board, 0, 10);
    ASSERT_EQ(page["leaderboard"].size(), 1u) << c.board;  // one entry per player
    EXPECT_EQ(page["leaderboard"][0]["score"], c.kept) << c.board;
    EXPECT_EQ(page["leaderboard"][0]["data"]["v"], c.kept == 900 ? 2 : 3) << c.board;
  }
}

TEST_F(LeaderboardTest, EntriesSortHighToLowWithTiesByTheEarlierPost) {
  SignedIn a = SignInAnonymous("device-a");
  SignedIn b = SignInAnonymous("device-b");
  SignedIn c = SignInAnonymous("device-c");
  SignedIn d = SignInAnonymous("device-d");
  Post(b, "parkNew", 50);
  Post(a, "parkNew", 80);
  Post(c, "parkNew", 50);
  Post(d, "parkNew", 90);
  auto page = Page(a, "parkNew", 0, 100);
  EXPECT_EQ(Entries(page), (std::vector<std::pair<std::string, int64_t>>{
                               {d.profileId, 90}, {a.profileId, 80}, {b.profileId, 50}, {c.profileId, 50}}));
  // Ranks follow position, so the two players tied at 50 get 3 and 4 instead of sharing a rank.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(page["leaderboard"][i]["rank"], i + 1);
  EXPECT_FALSE(page.contains("timeBeforeReset"));

  auto second = Page(a, "parkNew", 1, 2);
  EXPECT_EQ(Entries(second), (std::vector<std::pair<std::string, int64_t>>{{a.profileId, 80}, {b.profileId, 50}}));
  EXPECT_EQ(second["leaderboard"][0]["rank"], 2);
  // Four entries with the middle two on the page leave one on each side, so both flags are set.
  EXPECT_TRUE(second["moreBefore"]);
  EXPECT_TRUE(second["moreAfter"]);
  // A board without posts reads as an empty page, not as an error.
  EXPECT_TRUE(Page(a, "nobodyPostedHere", 0, 100)["leaderboard"].empty());
}

TEST_F(LeaderboardTest, ThePlayerViewShowsTheCallerWithNeighboursOrNothing) {
  std::vector<SignedIn> players;
  for (int i = 0; i < 6; ++i) {
    players.push_back(SignInAnonymous("device-" + std::to_string(i)));
    // Scores fall from 100 to 50 in steps of 10, so players[i] has rank i + 1.
    Post(players.back(), "parkRanking", 100 - i * 10);
  }
  auto view = Ok("getGlobalLeaderboardView",
                 {{"leaderboardId", "parkRanking"}, {"sort", "HIGH_TO_LOW"}, {"beforeCount", 1}, {"afterCount", 2}},
                 players[3].sessionId);
  // players[3] has rank 4; one before and two after give ranks 3 to 6, four entries with the
  // caller second. Rank 6 is the last on the board, so nothing follows.
  ASSERT_EQ(view["leaderboard"].size(), 4u);
  EXPECT_EQ(view["leaderboard"][0]["rank"], 3);
  EXPECT_EQ(view["leaderboard"][1]["playerId"], players[3].profileId);
  EXPECT_EQ(view["leaderboard"][3]["rank"], 6);
  EXPECT_FALSE(view["moreAfter"]);

  SignedIn outsider = SignInAnonymous("device-x");
  auto none = Ok("getGlobalLeaderboardView", {{"leaderboardId", "parkRanking"}, {"beforeCount", 5}, {"afterCount", 5}},
                 outsider.sessionId);
  // A caller without a score is no error; the view is simply empty.
  EXPECT_TRUE(none["leaderboard"].empty());
}

TEST_F(LeaderboardTest, NamesAreThePostersCurrentNamesAndRemovingIsIdempotent) {
  SignedIn me = SignInAnonymous("device-1");
  Post(me, "parkNew", 10);
  // The rename comes after the post, so the new name on the page shows that names are looked up
  // when reading, not stored with the score.
  Ok("updateUserName", {{"playerName", "Fun Park"}}, me.sessionId);
  EXPECT_EQ(Page(me, "parkNew", 0, 10)["leaderboard"][0]["name"], "Fun Park");
  Ok("removePlayerScore", {{"leaderboardId", "parkNew"}, {"version", -1}}, me.sessionId);
  // Nothing is left to remove the second time, yet the call must still succeed.
  Ok("removePlayerScore", {{"leaderboardId", "parkNew"}, {"version", -1}}, me.sessionId);
  EXPECT_TRUE(Page(me, "parkNew", 0, 10)["leaderboard"].empty());
}

}  // namespace
}  // namespace kivra::test
