// The data operations: the request each one sends and the result record it answers.

#include <gtest/gtest.h>

#include "CloudFixture.h"
#include "online/cloud/CloudErrorCodes.h"
#include "online/cloud/CloudJson.h"
#include "services/backend/BackendOptions.h"
#include "services/backend/BackendStores.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/ScriptCaller.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using engine::Json;
using namespace ZT::Cloud::API;

// Every test starts inside a live session whose sign-in is already in the request log. That is why
// the tests compare log sizes or read the newest entries instead of counting from an empty log.
class ztCloudOperationsTest : public CloudFixture {
 protected:
  void SetUp() override {
    SignIn();
    // Read after the sign-in, since a fresh client still answers "" here.
    me_ = ztCloud::CloudUserId();
  }

  // Runs an operation that answers T and waits for it.
  template <class T>
  Captured<T> Run(const std::function<void(std::function<void(const T&)>, CloudCallback)>& call) {
    // EXPECT, because gtest's fatal ASSERT macros need a function that returns void. A call that
    // gets no answer therefore still returns, with neither value nor failure set, which is why
    // many tests ASSERT has_value() before they read through it.
    Captured<T> c;
    call(c.ok(), c.failed());
    EXPECT_TRUE(Wait(c));
    return c;
  }
  // For operations whose success record is the same CloudResult as the failure record, so both
  // callbacks share one type.
  Captured<CloudResult> Call(const std::function<void(CloudCallback, CloudCallback)>& call) {
    return Run<CloudResult>(call);
  }
  // Needs at least one request in the log.
  const Json& LastRequest() { return Requests().entries().back().request; }
  // The body is answered as a success whatever the store holds, which lets a test feed the client
  // odd or broken JSON. The singleton test relies on a canned reply lasting for one call: its next
  // getSingleton answers from the store again.
  void Canned(const std::string& operation, const std::string& body) {
    Backend().SetCannedReply(operation, {200, 0, body});
  }

  std::string me_;
};

// Replies play no part here: the callbacks are all null and an id such as e1 need not exist,
// because only the logged request is compared.
TEST_F(ztCloudOperationsTest, EachOperationSendsOneRequestWithTheseFields) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* operation;
    Json params;
  };
  // The rows also pin what the client adds or converts. JSON text given as data arrives as a
  // nested object, not as a string; updates and deletes carry version -1 although the caller
  // passes none; the limit 10 of SearchUsers goes out as 100. The score 5,000,000,000 lies above
  // the 32-bit maximum of 2,147,483,647, so a narrowing anywhere on the way would show.
  const Case cases[] = {
      {"GetUserAttributes", [] { ztCloud::GetUserAttributes(nullptr, nullptr); }, "getAttributes", Json::object()},
      {"GetUserSingeltonData",
       [] { ztCloud::GetUserSingeltonData("trxFavs", nullptr, nullptr); },
       "getSingleton",
       {{"entityType", "trxFavs"}}},
      {"UpdateUserSingeltonData",
       [] { ztCloud::UpdateUserSingeltonData("trxFavs", R"({"rides":[]})", nullptr, nullptr); },
       "updateSingleton",
       {{"entityType", "trxFavs"}, {"data", {{"rides", Json::array()}}}, {"acl", nullptr}, {"version", -1}}},
      {"CreateGlobalData",
       [] { ztCloud::CreateGlobalData("trxRide", R"({"name":"A"})", nullptr, nullptr); },
       "createEntity",
       {{"entityType", "trxRide"}, {"timeToLive", 0}, {"acl", nullptr}, {"data", {{"name", "A"}}}}},
      {"UpdateGlobalData",
       [] { ztCloud::UpdateGlobalData("e1", R"({"name":"B"})", nullptr, nullptr); },
       "updateEntity",
       {{"entityId", "e1"}, {"data", {{"name", "B"}}}, {"version", -1}}},
      {"DeleteGlobalData",
       [] { ztCloud::DeleteGlobalData("e1", nullptr, nullptr); },
       "deleteEntity",
       {{"entityId", "e1"}, {"version", -1}}},
      {"GetGlobalData", [] { ztCloud::GetGlobalData("e1", nullptr, nullptr); }, "readEntity", {{"entityId", "e1"}}},
      {"GetGlobalDataListByIndex",
       [] { ztCloud::GetGlobalDataListByIndex("ride-1", 20, nullptr, nullptr); },
       "getEntityListByIndexedId",
       {{"entityIndexedId", "ride-1"}, {"maxReturn", 20}}},
      {"GetGlobalDataListByOwner",
       [] { ztCloud::GetGlobalDataListByOwner("p2", 200, nullptr, nullptr); },
       "getEntityList",
       {{"where", {{"ownerId", "p2"}}}, {"orderBy", Json::object()}, {"maxReturn", 200}}},
      {"GetGlobalDataListByOwnerType",
       [] { ztCloud::GetGlobalDataListByOwnerType("p2", "trxRide", 50, nullptr, nullptr); },
       "getEntityList",
       {{"where", {{"ownerId", "p2"}, {"entityType", "trxRide"}}}, {"orderBy", Json::object()}, {"maxReturn", 50}}},
      {"GetUserInfo",
       [] { ztCloud::GetUserInfo("p2", nullptr, nullptr); },
       "getSummaryDataForProfileId",
       {{"profileId", "p2"}}},
      {"SearchUsers asks for 100 whatever it is given",
       [] { ztCloud::SearchUsers("fun", 10, nullptr, nullptr); },
       "findUsersBySubstrName",
       {{"searchText", "fun"}, {"maxResults", 100}}},
      {"PostToLeaderboard",
       [] { ztCloud::PostToLeaderboard("trxRidesNew", 5'000'000'000LL, R"({"name":"A"})", nullptr, nullptr); },
       "postScoreToLeaderboard",
       {{"leaderboardId", "trxRidesNew"}, {"score", 5'000'000'000LL}, {"data", {{"name", "A"}}}}},
      {"RemoveFromLeaderboard",
       [] { ztCloud::RemoveFromLeaderboard("parkNew", nullptr, nullptr); },
       "removePlayerScore",
       {{"leaderboardId", "parkNew"}, {"version", -1}}},
      {"GetLeaderboardList",
       [] { ztCloud::GetLeaderboardList("trxTopRides", 0, 100, nullptr, nullptr); },
       "getGlobalLeaderboardPage",
       {{"leaderboardId", "trxTopRides"}, {"sort", "HIGH_TO_LOW"}, {"startIndex", 0}, {"endIndex", 100}}},
      {"GetLeaderboardPlayerView",
       [] { ztCloud::GetLeaderboardPlayerView("parkRanking", 3, 4, nullptr, nullptr); },
       "getGlobalLeaderboardView",
       {{"leaderboardId", "parkRanking"}, {"sort", "HIGH_TO_LOW"}, {"beforeCount", 3}, {"afterCount", 4}}},
      {"RunServerScript",
       [] {
         // The braces build a ScriptParameters, whose content reaches the request as an object
         // under scriptData.
         ztCloud::RunServerScript("trxConsumeVC", {{"cash", 250}}, nullptr, nullptr);
       },
       "runScript",
       {{"scriptName", "trxConsumeVC"}, {"scriptData", {{"cash", 250}}}}},
      {"UpdateUserName",
       [] { ztCloud::UpdateUserName("Fun Park", nullptr, nullptr); },
       "updateUserName",
       {{"playerName", "Fun Park"}}},
      {"IncrementGlobalStat",
       [] { ztCloud::IncrementGlobalStat("trxRidesCreated", nullptr, nullptr); },
       "incrementGlobalStats",
       {{"statistics", {{"trxRidesCreated", 1}}}}},
      {"IncrementUserStat",
       [] { ztCloud::IncrementUserStat("ridesCreated", nullptr, nullptr); },
       "incrementUserStats",
       {{"statistics", {{"ridesCreated", 1}}}}},
      {"GetXpLevelsMetaData", [] { ztCloud::GetXpLevelsMetaData(nullptr, nullptr); }, "getExperienceLevelsMetaData",
       Json::object()},
  };
  for (const Case& c : cases) {
    // Counted per row, because the sign-in and the earlier rows are in the same log.
    const size_t before = Requests().size();
    c.call();
    h_.Step();
    // One frame after the call the log must have grown by exactly one, so a missing request and a
    // duplicate both stop the test before the entry of another row is compared.
    ASSERT_EQ(Requests().size(), before + 1) << c.name;
    EXPECT_EQ(Requests().entries().back().operation, c.operation) << c.name;
    // Comparing the dumped text also fixes the order of the fields and the kind of each value: a
    // limit sent as "20" would differ from 20.
    EXPECT_EQ(LastRequest().dump(), c.params.dump()) << c.name;
  }
}

TEST_F(ztCloudOperationsTest, AnEmptyOwnerMeansTheSignedInUser) {
  ztCloud::GetGlobalDataListByOwner("", 10, nullptr, nullptr);
  ztCloud::GetGlobalDataListByOwnerType("", "trxRide", 10, nullptr, nullptr);
  h_.Step();
  // Both requests leave in the same frame and are logged in call order, so the second entry from
  // the end belongs to the call without an entity type.
  const auto& log = Requests().entries();
  EXPECT_EQ(log[log.size() - 2].request["where"].dump(), Json({{"ownerId", me_}}).dump());
  EXPECT_EQ(log.back().request["where"].dump(), Json({{"ownerId", me_}, {"entityType", "trxRide"}}).dump());
}

TEST_F(ztCloudOperationsTest, InsertedStringsAreEscapedSoNoIdChangesTheShape) {
  // Pasted unescaped between quotes, this id would give {"ownerId":"x","entityType":"trxRide"}, a
  // filter with two fields. Escaped, it stays one odd owner id, which the size check below
  // confirms.
  const std::string sly = R"(x","entityType":"trxRide)";
  auto list =
      Run<CloudResultList>([&](auto ok, auto failed) { ztCloud::GetGlobalDataListByOwner(sly, 10, ok, failed); });
  // An owner nobody has is no error: the call succeeds with a list that is present and empty.
  ASSERT_TRUE(list.value.has_value());
  const Json& where = Requests().entries().back().request["where"];
  ASSERT_EQ(where.size(), 1u);
  EXPECT_EQ(where["ownerId"], sly);
  EXPECT_TRUE(list.value->resultList->empty());

  // The backend keeps only the statistics its settings name: let it keep this one (it reopens
  // its store with the settings at the next request).
  engine::Static<services::backend::BackendOptions>().userStatisticSteps[R"(a"b)"] = {1};
  Backend().service().Close();
  auto stat = Call([&](auto ok, auto failed) { ztCloud::IncrementUserStat(R"(a"b)", ok, failed); });
  ASSERT_TRUE(stat.value.has_value());
  EXPECT_EQ(Requests().entries().back().request["statistics"].dump(), R"({"a\"b":1})");
  // The name also has to be found again in the reply. If the lookup missed it, the result would
  // not be the 1 of a first increment.
  EXPECT_EQ(stat.value->resultValue, 1);
}

TEST_F(ztCloudOperationsTest, PlayerStateRecords) {
  // The attribute is put straight into the store, since the operation under test only reads.
  Backend().service().Transact([&](services::backend::BackendStores& stores, int64_t) {
    stores.profiles.SetAttribute(me_, "lastEarningsClaim", "1712345678901");
  });
  auto attributes = Run<CloudResultKeyPairs>([](auto ok, auto failed) { ztCloud::GetUserAttributes(ok, failed); });
  ASSERT_TRUE(attributes.value.has_value());
  EXPECT_EQ(attributes.value->keyPairs, (std::map<std::string, std::string>{{"lastEarningsClaim", "1712345678901"}}));
  // keyPairs holds just the attributes, while jsonData keeps the whole reply with its envelope and
  // status.
  EXPECT_EQ(attributes.value->jsonData,
            R"({"data":{"attributes":{"lastEarningsClaim":"1712345678901"}},"status":200})");

  // A reply without an attributes member still counts as a success and gives an empty map.
  Canned("getAttributes", R"({"data":{},"status":200})");
  auto none = Run<CloudResultKeyPairs>([](auto ok, auto failed) { ztCloud::GetUserAttributes(ok, failed); });
  EXPECT_TRUE(none.value->keyPairs.empty());

  // The two lookups below depend on this rename: GetUserInfo has to return the new name, and the
  // search has to find it.
  auto renamed = Call([](auto ok, auto failed) { ztCloud::UpdateUserName("Fun Park", ok, failed); });
  EXPECT_EQ(renamed.value->result, "Fun Park");
  auto info = Run<CloudUserInfo>([&](auto ok, auto failed) { ztCloud::GetUserInfo(me_, ok, failed); });
  ASSERT_TRUE(info.value.has_value());
  EXPECT_EQ(info.value->profileId, me_);
  EXPECT_EQ(info.value->profileName, "Fun Park");
  EXPECT_FALSE(info.value->playerSummaryData.has_value());

  // The lower-case "fun" matches "Fun Park", so the search ignores case.
  auto users = Run<CloudResultUsers>([](auto ok, auto failed) { ztCloud::SearchUsers("fun", 10, ok, failed); });
  ASSERT_EQ(users.value->users.size(), 1u);
  EXPECT_EQ(users.value->users[0].profileName, "Fun Park");
}

TEST_F(ztCloudOperationsTest, SingletonsReadAsTheirDocumentOrEmptyWhenThereIsNone) {
  // A singleton that was never written is a success, not an error: data is null in the reply and
  // result becomes "".
  auto missing = Call([](auto ok, auto failed) { ztCloud::GetUserSingeltonData("trxFavs", ok, failed); });
  EXPECT_EQ(missing.value->result, "");
  EXPECT_EQ(missing.value->jsonData, R"({"data":null,"status":200})");

  // A body with no text at all is accepted too. jsonData is then present but empty, which differs
  // from an absent optional.
  Canned("getSingleton", "");
  auto empty = Call([](auto ok, auto failed) { ztCloud::GetUserSingeltonData("trxFavs", ok, failed); });
  ASSERT_TRUE(empty.value.has_value());
  EXPECT_EQ(empty.value->jsonData, "");
  EXPECT_EQ(empty.value->result, "");

  auto written = Call([](auto ok, auto failed) {
    ztCloud::UpdateUserSingeltonData("trxFavs", R"({"rides":[{"rideDataId":"r1","name":"A"}]})", ok, failed);
  });
  // A write answers with the entity type, not with the stored document.
  EXPECT_EQ(written.value->result, "trxFavs");
  auto read = Call([](auto ok, auto failed) { ztCloud::GetUserSingeltonData("trxFavs", ok, failed); });
  // Only the document itself comes back, without the envelope, and its fields keep the order in
  // which they were written.
  EXPECT_EQ(read.value->result, R"({"rides":[{"rideDataId":"r1","name":"A"}]})");
}

TEST_F(ztCloudOperationsTest, EntityRecordsCarryIdsDataAndLists) {
  const std::string ride = R"({"rideDataId":"temp_1","name":"Loop","listed":false})";
  auto created = Call([&](auto ok, auto failed) { ztCloud::CreateGlobalData("trxRide", ride, ok, failed); });
  // The id is chosen by the backend and is needed for every later step. The rideDataId inside the
  // document is plain data and stays "temp_1".
  const std::string id = created.value->result;
  ASSERT_FALSE(id.empty());
  auto read = Call([&](auto ok, auto failed) { ztCloud::GetGlobalData(id, ok, failed); });
  EXPECT_EQ(read.value->result, ride);
  // result carries the document alone, so the id and the version have to be read from the raw
  // reply. A new entity starts at version 1.
  auto reply = CloudJson::Parse(*read.value->jsonData);
  EXPECT_EQ((*reply)["data"]["entityId"], id);
  EXPECT_EQ((*reply)["data"]["version"], 1);

  // An update replaces the whole document instead of merging into it: the list below shows
  // {"name":"Loop 2"}, without rideDataId and listed.
  auto updated = Call([&](auto ok, auto failed) { ztCloud::UpdateGlobalData(id, R"({"name":"Loop 2"})", ok, failed); });
  EXPECT_EQ(updated.value->result, id);
  // A second ride, so that the list can show its order; the id is not needed.
  Call([&](auto ok, auto failed) { ztCloud::CreateGlobalData("trxRide", R"({"name":"Two"})", ok, failed); });

  auto mine = Run<CloudResultList>(
      [](auto ok, auto failed) { ztCloud::GetGlobalDataListByOwnerType("", "trxRide", 200, ok, failed); });
  ASSERT_TRUE(mine.value->resultList.has_value());
  // Each element is the text of one document. The updated ride keeps its place ahead of the newer
  // one.
  EXPECT_EQ(*mine.value->resultList, (std::vector<std::string>{R"({"name":"Loop 2"})", R"({"name":"Two"})"}));
  auto listReply = CloudJson::Parse(*mine.value->jsonData);
  // Version 1 from the creation plus one for the single update.
  EXPECT_EQ((*listReply)["data"]["entityList"][0]["version"], 2);

  auto deleted = Call([&](auto ok, auto failed) { ztCloud::DeleteGlobalData(id, ok, failed); });
  EXPECT_TRUE(deleted.value.has_value());
  // Reading a deleted entity is a failure, unlike a missing singleton, which reads as empty.
  auto gone = Call([&](auto ok, auto failed) { ztCloud::GetGlobalData(id, ok, failed); });
  ASSERT_TRUE(gone.failure.has_value());
  EXPECT_EQ(gone.failure->errorCode, codes::kEntityNotFound);
  // On a backend failure both fields hold the same error JSON, and errorCode repeats the
  // reason_code in it.
  EXPECT_EQ(gone.failure->jsonData, gone.failure->errorMessage);
  EXPECT_NE(gone.failure->errorMessage.find("\"reason_code\":90300"), std::string::npos);
}

TEST_F(ztCloudOperationsTest, LeaderboardEntriesAreReadFromTheirText) {
  Call([](auto ok, auto failed) {
    ztCloud::PostToLeaderboard("trxTopRides", 12500, R"({"name":"A","rideDataId":"r1"})", ok, failed);
  });
  auto page = Run<CloudResultLeaderboard>(
      [](auto ok, auto failed) { ztCloud::GetLeaderboardList("trxTopRides", 0, 100, ok, failed); });
  ASSERT_EQ(page.value->leaderboard.size(), 1u);
  const CloudLeaderboardItem& item = page.value->leaderboard[0];
  EXPECT_EQ(item.owner, me_);
  EXPECT_EQ(item.score, 12500);
  EXPECT_EQ(item.rank, 1);
  // The data object posted with the score comes back as text, with its fields in the same order.
  EXPECT_EQ(item.data, R"({"name":"A","rideDataId":"r1"})");
  EXPECT_EQ(page.value->timeBeforeReset, -1);

  // Numbers may arrive as text. For p1 the score "12.5" gives 0, not a truncated 12, while the
  // rank "2" gives 2. For p2 "many" gives 0, the numeric name 7 becomes "7" and the absent data
  // becomes "". For p3 "-40" reads as -40. One unreadable field does not drop its entry or fail
  // the call.
  Canned("getGlobalLeaderboardView",
         R"({"data":{"leaderboard":[{"playerId":"p1","score":"12.5","rank":"2","name":"A","data":{}},)"
         R"({"playerId":"p2","score":"many","rank":3,"name":7},{"playerId":"p3","score":"-40","rank":4}],)"
         R"("timeBeforeReset":86400000},"status":200})");
  auto view = Run<CloudResultLeaderboard>(
      [](auto ok, auto failed) { ztCloud::GetLeaderboardPlayerView("b", 1, 1, ok, failed); });
  ASSERT_EQ(view.value->leaderboard.size(), 3u);
  EXPECT_EQ(view.value->leaderboard[0].score, 0);  // not a whole number
  EXPECT_EQ(view.value->leaderboard[0].rank, 2);
  EXPECT_EQ(view.value->leaderboard[1].score, 0);
  EXPECT_EQ(view.value->leaderboard[1].name, "7");
  EXPECT_EQ(view.value->leaderboard[1].data, "");
  EXPECT_EQ(view.value->leaderboard[2].score, -40);
  EXPECT_EQ(view.value->timeBeforeReset, 86400000);
}

TEST_F(ztCloudOperationsTest, ScriptsGetTheParametersAsWrittenAndStatisticsTheirNewValue) {
  // Returns its input, so the reply shows exactly what a script receives.
  Backend().RegisterScript("echo", [](services::backend::ScriptCaller&, const Json& params) {
    return services::backend::ScriptReply::Success(params);
  });
  ScriptParameters params;
  // The quote inside the id has to survive being written as parameter text, read into the request
  // and written again in the reply.
  params.Set("rideDataId", R"(a"b)").Set("view", 1).Set("viewFav", 0).Set("fav", 0);
  auto echoed = Call([&](auto ok, auto failed) { ztCloud::RunServerScript("echo", params, ok, failed); });
  ASSERT_TRUE(echoed.value.has_value());
  // The spaces that ToJsonText() writes are gone, because the text was parsed on the way; the
  // order of the parameters is kept.
  EXPECT_EQ(*echoed.value->jsonData,
            R"({"data":{"response":{"rideDataId":"a\"b","view":1,"viewFav":0,"fav":0},"success":true},"status":200})");
  // No parameters still reach the script as an empty object, not as null.
  auto none = Call([](auto ok, auto failed) { ztCloud::RunServerScript("echo", {}, ok, failed); });
  EXPECT_EQ(CloudJson::Parse(*none.value->jsonData)->at("data").at("response").dump(), "{}");

  auto global = Call([](auto ok, auto failed) { ztCloud::IncrementGlobalStat("trxRidesCreated", ok, failed); });
  // Call() waits for the answer, so the first increment is finished before this one starts and the
  // values must be 1 and then 2.
  auto again = Call([](auto ok, auto failed) { ztCloud::IncrementGlobalStat("trxRidesCreated", ok, failed); });
  EXPECT_EQ(global.value->resultValue, 1);
  EXPECT_EQ(again.value->resultValue, 2);
  // A statistic that is not a number reads as 0, and the call still succeeds.
  Canned("incrementUserStats", R"({"data":{"statistics":{"ridesCreated":"lots"}},"status":200})");
  auto odd = Call([](auto ok, auto failed) { ztCloud::IncrementUserStat("ridesCreated", ok, failed); });
  EXPECT_EQ(odd.value->resultValue, 0);
}

TEST_F(ztCloudOperationsTest, LevelsHaveRewardsOnlyWithARewardCurrency) {
  auto table = Run<CloudResultXPLevels>([](auto ok, auto failed) { ztCloud::GetXpLevelsMetaData(ok, failed); });
  ASSERT_EQ(table.value->levels.size(), 10u);
  EXPECT_EQ(table.value->levels[0].level, 1);
  EXPECT_EQ(table.value->levels[0].name, "Rookie");
  // The first level carries no reward, so the optional is empty instead of holding an empty
  // currency map.
  EXPECT_FALSE(table.value->levels[0].rewards.has_value());
  ASSERT_TRUE(table.value->levels[1].rewards.has_value());
  EXPECT_EQ(table.value->levels[1].xpRequired, 100);
  EXPECT_EQ(table.value->levels[1].rewards->currencies,
            (std::map<std::string, int32_t>{{"cash", 2000}, {"diamonds", 1}}));
  // Holds the reward object alone, not the entry of the level or the whole reply.
  EXPECT_EQ(table.value->levels[1].rewards->jsonData, R"({"currency":{"cash":2000,"diamonds":1}})");

  // Level 1 has a reward object but no currency in it, which counts as no rewards. Level 2 has no
  // reward at all, and its experience "50" is text that must read as 50.
  Canned("getExperienceLevelsMetaData",
         R"({"data":{"xp_levels":[{"level":1,"statusTitle":"A","experience":0,"reward":{"items":[]}},)"
         R"({"level":2,"statusTitle":"B","experience":"50"}]},"status":200})");
  auto odd = Run<CloudResultXPLevels>([](auto ok, auto failed) { ztCloud::GetXpLevelsMetaData(ok, failed); });
  ASSERT_EQ(odd.value->levels.size(), 2u);
  EXPECT_FALSE(odd.value->levels[0].rewards.has_value());
  EXPECT_EQ(odd.value->levels[1].xpRequired, 50);
}

TEST_F(ztCloudOperationsTest, OnlyASuccessStampsTheSessionAndOnlyAfterItsCallback) {
  // Moves the clock away from the sign-in's stamp, so a stamp wrongly set by the failed call would
  // differ from before.
  h_.StepSeconds(5);
  const int64_t before = State()._lastApiCall;
  // The last argument limits the failure to one call; the next getAttributes has to succeed.
  Backend().FailOperation("getAttributes", 777, "Forced failure", 1);
  auto failed = Run<CloudResultKeyPairs>([](auto ok, auto failed) { ztCloud::GetUserAttributes(ok, failed); });
  ASSERT_TRUE(failed.failure.has_value());
  EXPECT_EQ(failed.failure->errorCode, 777);
  EXPECT_TRUE(failed.value == std::nullopt);
  EXPECT_EQ(State()._lastApiCall, before);

  // Starts at a value that cannot equal before, so the comparison below holds only if the callback
  // has really stored the stamp.
  int64_t stampInsideCallback = 0;
  bool done = false;
  ztCloud::GetUserAttributes(
      [&](const CloudResultKeyPairs&) {
        stampInsideCallback = State()._lastApiCall;
        done = true;
      },
      nullptr);
  // Stops in the frame in which the callback ran. The clock has not moved since, so the new stamp
  // can be compared with Immune() for equality.
  ASSERT_TRUE(h_.StepUntil([&] { return done; }, 10));
  EXPECT_EQ(stampInsideCallback, before);
  EXPECT_EQ(State()._lastApiCall, Immune());

  // An absent callback still stamps.
  h_.StepSeconds(1);
  // The second that has just passed makes the previous stamp stale, so the check below can only
  // hold if this call sets a new one.
  ztCloud::UpdateUserName("Quiet", nullptr, nullptr);
  h_.Step();
  EXPECT_EQ(State()._lastApiCall, Immune());
}

TEST_F(ztCloudOperationsTest, FailuresAndUnreadableRepliesComeAsCloudResults) {
  Backend().FailOperation("getEntityList", 4711, "Forced failure", 1);
  auto list = Run<CloudResultList>([](auto ok, auto failed) { ztCloud::GetGlobalDataListByOwner("", 10, ok, failed); });
  ASSERT_TRUE(list.failure.has_value());
  EXPECT_EQ(list.failure->errorCode, 4711);
  // errorMessage is the complete error JSON, not only its status_message.
  EXPECT_EQ(list.failure->errorMessage, R"({"status":400,"reason_code":4711,"status_message":"Forced failure"})");
  EXPECT_EQ(list.failure->jsonData, list.failure->errorMessage);

  // A body that is not JSON turns into a failure even though it came as a success. The code and
  // message are then the client's own, so errorMessage is plain text here and cannot be parsed
  // like a backend error.
  Canned("getGlobalLeaderboardPage", "<html>oops</html>");
  auto page =
      Run<CloudResultLeaderboard>([](auto ok, auto failed) { ztCloud::GetLeaderboardList("b", 0, 10, ok, failed); });
  ASSERT_TRUE(page.failure.has_value());
  EXPECT_EQ(page.failure->errorCode, CloudErrorCodes::CLIENT_ERROR);
  EXPECT_EQ(page.failure->errorMessage, "Malformed reply");

  // Failure records: empty collections, except the entity list, which has none.
  EXPECT_FALSE(CloudResultList(1, "x", std::nullopt).resultList.has_value());
  EXPECT_TRUE(CloudResultLeaderboard(1, "x", std::nullopt).leaderboard.empty());
  // The same -1 that a successful page gives for trxTopRides, so this value alone does not tell a
  // failure from a success.
  EXPECT_EQ(CloudResultLeaderboard(1, "x", std::nullopt).timeBeforeReset, -1);
  EXPECT_TRUE(CloudResultKeyPairs(1, "x", std::nullopt).keyPairs.empty());
}

TEST_F(ztCloudOperationsTest, ACallBeforeAnyClientExistsFailsSoftly) {
  // Undoes the sign-in of SetUp(). The call must then answer through its failure callback, as any
  // other failure does, so callers need no separate check for a missing client.
  Relaunch();
  auto attributes = Run<CloudResultKeyPairs>([](auto ok, auto failed) { ztCloud::GetUserAttributes(ok, failed); });
  ASSERT_TRUE(attributes.failure.has_value());
  EXPECT_EQ(attributes.failure->errorCode, codes::kNoSession);
}

}  // namespace
}  // namespace kivra::test
