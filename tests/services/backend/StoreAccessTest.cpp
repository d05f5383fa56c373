// How requests use the store: reads in read transactions beside another process's writer, a
// session's sighting written only every few seconds, ties of lists newest first, and a store
// made before the post sequence and the sessions' proof time.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ServiceFixture.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

using engine::Json;
namespace codes = services::backend::ReasonCodes;

// Another process's connection to the same store file.
class OtherConnection {
 public:
  explicit OtherConnection(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  }
  ~OtherConnection() { sqlite3_close_v2(db_); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
  int64_t Integer(const std::string& sql) {
    sqlite3_stmt* q = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &q, nullptr), SQLITE_OK) << sql;
    const int64_t value = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int64(q, 0) : -1;
    sqlite3_finalize(q);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
};

class StoreAccessTest : public ServiceFixture {
 protected:
  StoreAccessTest() {
    // Nobody waits for a lock here: a request that needs the write lock fails at once.
    Reopen([](services::backend::BackendOptions& o) { o.busyTimeoutMs = 0; });
  }
  int64_t LastSeen(OtherConnection& other, const std::string& session) {
    return other.Integer("SELECT last_seen FROM sessions WHERE session_id = '" + session + "'");
  }
};

TEST_F(StoreAccessTest, ReadsAnswerWhileAnotherProcessHoldsTheWriteLock) {
  SignedIn me = SignInAnonymous("device-1");
  Ok("postScoreToLeaderboard", {{"leaderboardId", "parkNew"}, {"score", 5}}, me.sessionId);
  OtherConnection other(dir_ / "backend.db");
  other.Exec("BEGIN IMMEDIATE");
  const Json page{{"leaderboardId", "parkNew"}, {"startIndex", 0}, {"endIndex", 9}};
  EXPECT_EQ(Ok("getGlobalLeaderboardPage", page, me.sessionId)["leaderboard"].size(), 1u);
  Ok("getEntityList", {{"where", {{"ownerId", me.profileId}}}, {"maxReturn", 5}}, me.sessionId);
  Ok("heartbeat", Json::object(), me.sessionId);
  // A write waits for the lock (here: not at all).
  EXPECT_EQ(Refused("postScoreToLeaderboard", {{"leaderboardId", "parkNew"}, {"score", 6}}, me.sessionId),
            codes::kStoreBusy);
  // So does a read whose session is due its sighting.
  now_ += 5000;
  EXPECT_EQ(Refused("getGlobalLeaderboardPage", page, me.sessionId), codes::kStoreBusy);
  other.Exec("COMMIT");
  EXPECT_EQ(Ok("getGlobalLeaderboardPage", page, me.sessionId)["leaderboard"].size(), 1u);
}

TEST_F(StoreAccessTest, ASessionsSightingIsWrittenAtMostOnceInFiveSeconds) {
  SignedIn me = SignInAnonymous("device-1");
  OtherConnection other(dir_ / "backend.db");
  const int64_t signedInAt = now_;
  now_ += 4999;
  Ok("heartbeat", Json::object(), me.sessionId);
  EXPECT_EQ(LastSeen(other, me.sessionId), signedInAt);
  now_ += 1;
  Ok("heartbeat", Json::object(), me.sessionId);
  EXPECT_EQ(LastSeen(other, me.sessionId), now_);
  // The idle time runs from the last sighting written.
  const int64_t seenAt = now_;
  now_ += 3000;
  Ok("getAttributes", Json::object(), me.sessionId);
  now_ = seenAt + static_cast<int64_t>(options_.sessionIdleSeconds * 1000);
  EXPECT_EQ(Refused("heartbeat", Json::object(), me.sessionId), codes::kNoSession);
}

TEST_F(StoreAccessTest, ListsNewestFirstBreakTiesNewestFirstToo) {
  SignedIn me = SignInAnonymous("device-1");
  std::vector<std::string> made;
  made.reserve(4);
  for (int i = 0; i < 3; ++i)  // all in the same millisecond
    made.push_back(Ok("createEntity", {{"entityType", "trxRide"}, {"data", {{"n", i}}}}, me.sessionId)["entityId"]
                       .get<std::string>());
  now_ += 1;
  made.push_back(Ok("createEntity", {{"entityType", "trxRide"}, {"data", {{"n", 3}}}}, me.sessionId)["entityId"]
                     .get<std::string>());
  auto order = [&](const Json& orderBy) {
    std::vector<std::string> ids;
    const Json list =
        Ok("getEntityList",
           {{"where", {{"ownerId", me.profileId}, {"entityType", "trxRide"}}}, {"orderBy", orderBy}, {"maxReturn", 10}},
           me.sessionId);
    for (const auto& e : list["entityList"]) ids.push_back(e["entityId"]);
    return ids;
  };
  EXPECT_EQ(order(Json::object()), made);
  EXPECT_EQ(order({{"createdAt", 1}}), made);
  EXPECT_EQ(order({{"createdAt", -1}}), std::vector<std::string>(made.rbegin(), made.rend()));
}

TEST_F(StoreAccessTest, AStoreFromBeforeTheSequenceAndTheProofTimeKeepsItsOrderAndSessions) {
  SignedIn a = SignInAnonymous("device-a");
  SignedIn b = SignInAnonymous("device-b");
  Ok("postScoreToLeaderboard", {{"leaderboardId", "parkNew"}, {"score", 50}}, a.sessionId);
  service_.Close();
  {
    // The store as the service left it before posts had their sequence and sessions their proof.
    OtherConnection old(dir_ / "backend.db");
    old.Exec("DROP TABLE sequences");
    old.Exec("ALTER TABLE sessions DROP COLUMN proved_at");
    old.Exec("CREATE INDEX leaderboard_posts ON leaderboard_entries (post_seq)");
  }
  Reopen([](services::backend::BackendOptions&) {});
  // The sessions still hold, and a later post of the same score ranks after the earlier one.
  Ok("postScoreToLeaderboard", {{"leaderboardId", "parkNew"}, {"score", 50}}, b.sessionId);
  const Json page =
      Ok("getGlobalLeaderboardPage", {{"leaderboardId", "parkNew"}, {"startIndex", 0}, {"endIndex", 9}}, a.sessionId);
  ASSERT_EQ(page["leaderboard"].size(), 2u);
  EXPECT_EQ(page["leaderboard"][0]["playerId"], a.profileId);
  EXPECT_EQ(page["leaderboard"][1]["playerId"], b.profileId);
  OtherConnection after(dir_ / "backend.db");
  EXPECT_EQ(after.Integer("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'leaderboard_posts'"), 0);
  EXPECT_EQ(after.Integer("SELECT value FROM sequences WHERE name = 'post_seq'"), 2);
}

}  // namespace
}  // namespace kivra::test
