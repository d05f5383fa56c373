// How the service takes requests: the envelope, sessions, parameter checks and transactions.

#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "services/backend/BackendStores.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/SafeJson.h"
#include "services/backend/ScriptCaller.h"
#include "services/backend/StoreError.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;

class BackendRequestTest : public ServiceFixture {};

TEST_F(BackendRequestTest, BadRequestTextIsAClearErrorReply) {
  struct Case {
    const char* text;
    int code;
  };
  // The rows also fix the order of the checks: the unknown operation has no session either, yet it
  // is reported as unknown, so the name is checked before the session. Only a well-formed, known
  // operation gets as far as kNoSession.
  const Case cases[] = {
      {"", codes::kMalformedRequest},
      {"not json", codes::kMalformedRequest},
      {"[1,2]", codes::kMalformedRequest},
      {"{\"data\":{}}", codes::kMalformedRequest},
      {"{\"operation\":7}", codes::kMalformedRequest},
      {R"({"operation":"heartbeat","data":[]})", codes::kMalformedRequest},
      {R"({"operation":"heartbeat","sessionId":5})", codes::kMalformedRequest},
      {R"({"operation":"dropTables"})", codes::kUnknownOperation},
      {R"({"operation":"heartbeat"})", codes::kNoSession},
  };
  for (const Case& c : cases) {
    auto reply = service_.HandleText(c.text);
    EXPECT_EQ(reply.reasonCode, c.code) << c.text;
    auto error = services::backend::SafeJson::Parse(reply.body);
    // The error body must be JSON even when the request was not. The check also guards the
    // dereferences below.
    ASSERT_TRUE(error.has_value()) << reply.body;
    EXPECT_EQ((*error)["status"], reply.status);
    EXPECT_TRUE((*error)["status_message"].is_string());
  }
}

TEST_F(BackendRequestTest, DeeplyNestedTextIsRefusedNotRecursedInto) {
  // The brackets are balanced and both objects are closed at the end, so the text is valid JSON
  // and can be refused only for its depth. A parser that recursed would need a stack frame for
  // each of the 5000 levels.
  std::string text = R"({"operation":"heartbeat","data":{"x":)";
  for (int i = 0; i < 5000; ++i) text += "[";
  for (int i = 0; i < 5000; ++i) text += "]";
  text += "}}";
  EXPECT_EQ(service_.HandleText(text).reasonCode, codes::kMalformedRequest);
}

TEST_F(BackendRequestTest, SuccessRepliesCarryTheEnvelope) {
  SignedIn me = SignInAnonymous("device-1");
  auto reply = Call("heartbeat", engine::Json::object(), me.sessionId);
  EXPECT_EQ(reply.status, 200);
  // A heartbeat has nothing to return, but "data" is still present, as null.
  EXPECT_EQ(reply.body, "{\"data\":null,\"status\":200}");
}

TEST_F(BackendRequestTest, SessionEndsWhenIdleAndTheHeartbeatKeepsIt) {
  SignedIn me = SignInAnonymous("device-1");
  // The option is in seconds while the test clock now_ counts milliseconds.
  const int64_t idle = static_cast<int64_t>(options_.sessionIdleSeconds * 1000);
  now_ += idle - 1000;
  Ok("heartbeat", engine::Json::object(), me.sessionId);  // refreshes
  now_ += idle - 1000;
  // By now 2 * idle - 2000 ms have passed since the sign-in. With an idle limit of 600 s that is
  // 1198 s, so this succeeds only because the heartbeat restarted the count.
  Ok("getAttributes", engine::Json::object(), me.sessionId);
  // A full idle period without a request is enough; the session does not need to go past the limit
  // to end.
  now_ += idle;
  EXPECT_EQ(Refused("getAttributes", engine::Json::object(), me.sessionId), codes::kNoSession);
  // A token that never existed gets the same code as one that has run out.
  EXPECT_EQ(Refused("heartbeat", engine::Json::object(), "made-up-token"), codes::kNoSession);
}

TEST_F(BackendRequestTest, ANewSignInEndsTheClientsEarlierSession) {
  SignedIn first = SignInAnonymous("device-1");
  // The earlier session id goes along with the sign-in, which tells the service which session the
  // new one replaces.
  SignedIn second = SignInAnonymous("device-1", first.profileId, first.sessionId);
  EXPECT_EQ(second.profileId, first.profileId);
  EXPECT_NE(second.sessionId, first.sessionId);
  EXPECT_EQ(Refused("heartbeat", engine::Json::object(), first.sessionId), codes::kNoSession);
  Ok("heartbeat", engine::Json::object(), second.sessionId);
}

TEST_F(BackendRequestTest, ParametersAreCheckedBeforeAnythingChanges) {
  SignedIn me = SignInAnonymous("device-1");
  struct Case {
    const char* operation;
    engine::Json data;
  };
  // The session is valid, so each refusal comes from the parameters. Besides wrong types and
  // missing fields there are values that are too large: a page of 1001, a name of 65 characters,
  // and the largest unsigned 64-bit score, which does not fit a signed one.
  const Case cases[] = {
      {"createEntity", {{"entityType", "trxRide"}}},                                // no data
      {"createEntity", {{"entityType", "a b"}, {"data", engine::Json::object()}}},  // key with a blank
      {"createEntity", {{"entityType", "trxRide"}, {"data", "{}"}}},                // text, not an object
      {"createEntity", {{"entityType", "trxRide"}, {"data", engine::Json::object()}, {"timeToLive", 60}}},
      {"readEntity", {{"entityId", 17}}},
      {"readEntity", {{"entityId", "x' OR '1'='1"}}},
      {"getEntityList", {{"where", {{"ownerId", "p"}}}, {"maxReturn", -1}}},
      {"getEntityList", {{"where", {{"ownerId", "p"}}}, {"maxReturn", 1001}}},
      {"getEntityList", {{"where", {{"data", "x"}}}, {"maxReturn", 10}}},
      {"getEntityList", {{"where", {{"ownerId", 5}}}, {"maxReturn", 10}}},
      {"getEntityList", {{"where", {{"ownerId", "p"}}}, {"orderBy", {{"data", 1}}}, {"maxReturn", 10}}},
      {"postScoreToLeaderboard", {{"leaderboardId", "b"}, {"score", 1.5}}},
      {"postScoreToLeaderboard", {{"leaderboardId", "b"}, {"score", 18446744073709551615ULL}}},
      {"getGlobalLeaderboardPage", {{"leaderboardId", "b"}, {"startIndex", 0}, {"endIndex", 101}}},
      {"getGlobalLeaderboardPage", {{"leaderboardId", "b"}, {"sort", "RANDOM"}, {"startIndex", 0}, {"endIndex", 1}}},
      {"incrementGlobalStats", {{"statistics", {{"x", "1"}}}}},
      {"incrementGlobalStats", {{"statistics", engine::Json::object()}}},
      {"updateUserName", {{"playerName", std::string("bad\nname")}}},
      {"updateUserName", {{"playerName", std::string(65, 'n')}}},
      {"findUsersBySubstrName", {{"searchText", "a"}, {"maxResults", 101}}},
      {"attachEmailIdentity", {{"email", "no-at-sign"}, {"password", "secret1"}}},
      {"attachEmailIdentity", {{"email", "a@b.c"}, {"password", "abc"}}},  // shorter than the minimum
  };
  for (const Case& c : cases)
    EXPECT_EQ(Refused(c.operation, c.data, me.sessionId), codes::kInvalidParameter) << c.operation << " " << c.data;
  // The list is read last: no entity belongs to the profile, so none of the refused createEntity
  // requests left a row behind.
  auto list = Ok("getEntityList", {{"where", {{"ownerId", me.profileId}}}, {"maxReturn", 10}}, me.sessionId);
  EXPECT_EQ(list["entityListCount"], 0);
}

TEST_F(BackendRequestTest, ARequestChangesAllItAskedForOrNothing) {
  SignedIn me = SignInAnonymous("device-1");
  // The script changes two different stores first and refuses afterwards, so the refusal has to
  // undo work already done rather than prevent it.
  service_.RegisterScript("spendThenRefuse", [](services::backend::ScriptCaller& caller, const engine::Json&) {
    caller.stores().profiles.Consume(caller.profileId(), "cash", 1000);
    caller.stores().statistics.IncrementGlobal("spent", 1);
    return services::backend::ScriptReply::Refused("changed my mind");
  });
  EXPECT_EQ(Refused("runScript", {{"scriptName", "spendThenRefuse"}}, me.sessionId), codes::kScriptRefused);
  // Two requests in a row see the untouched state.
  auto again = SignInAnonymous("device-1", me.profileId, me.sessionId);
  // The script took 1000 of the 5000 cash; a balance of 4000 here would mean that its change had
  // been kept.
  EXPECT_EQ(again.reply["currency"]["cash"]["balance"], 5000);
  // The global counter belongs to no profile, so this shows that the undo covers the whole
  // transaction and not just the caller's profile.
  service_.Transact(
      [](services::backend::BackendStores& stores, int64_t) { EXPECT_EQ(stores.statistics.Global("spent"), 0); });
}

TEST(BackendStoreTest, AStoreThatCannotBeOpenedThrowsAndTheServiceAnswersWithoutCrashing) {
  TempDir dir("kivra-backend");
  services::backend::BackendOptions options;
  // The parent folder is never created, so no store file can be opened or made at this path.
  options.storePath = dir / "missing-folder" / "backend.db";
  services::backend::BackendService service;
  EXPECT_THROW(service.Open(options, nullptr), services::backend::StoreError);
  // The service object stays usable after Open has thrown. The request has no session, yet the
  // reply is kStoreFailure and not kNoSession: the missing store is reported first.
  auto reply = service.HandleText(R"({"operation":"heartbeat"})");
  EXPECT_EQ(reply.reasonCode, codes::kStoreFailure);
}

}  // namespace
}  // namespace kivra::test
