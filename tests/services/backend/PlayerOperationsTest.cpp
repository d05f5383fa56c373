// Player state, user look-ups, the level table and statistics.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ServiceFixture.h"
#include "services/backend/BackendSeeder.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using engine::Json;

// Covers what a player can read and change about profiles: attributes, names, search, the level
// table and counters. Where a test needs a state no client call creates, BackendSeeder writes it
// directly or Reopen changes the options, and the calls then go through ordinary sessions. Global
// counters are shared by all players, user counters belong to one profile, and both accept only
// the steps listed in the options.
class PlayerOperationsTest : public ServiceFixture {};

TEST_F(PlayerOperationsTest, AttributesNamesAndSummaries) {
  services::backend::ProfileSeed seed;
  seed.playerName = "Fun Park";
  seed.attributes = {{"lastEarningsClaim", "1712345678901"}};
  // The seeded anonymous id is what links the two: signing in with device-1 below finds this
  // profile instead of making a new one.
  seed.anonymousId = "device-1";
  const std::string id = services::backend::BackendSeeder(service_).Profile(seed);
  SignedIn me = SignInAnonymous("device-1");
  ASSERT_EQ(me.profileId, id);
  EXPECT_EQ(Ok("getAttributes", Json::object(), me.sessionId).dump(),
            R"({"attributes":{"lastEarningsClaim":"1712345678901"}})");

  SignedIn other = SignInAnonymous("device-2");
  // A fresh profile has an empty object here, not null and not a missing member.
  EXPECT_EQ(Ok("getAttributes", Json::object(), other.sessionId).dump(), R"({"attributes":{}})");
  EXPECT_EQ(Ok("updateUserName", {{"playerName", "Loop Land"}}, other.sessionId)["playerName"], "Loop Land");
  // The summary is asked for from another player's session, so it is open to players other than
  // the profile's owner.
  auto summary = Ok("getSummaryDataForProfileId", {{"profileId", other.profileId}}, me.sessionId);
  EXPECT_EQ(summary["profileId"], other.profileId);
  EXPECT_EQ(summary["profileName"], "Loop Land");
  EXPECT_EQ(Refused("getSummaryDataForProfileId", {{"profileId", "nobody"}}, me.sessionId), codes::kProfileNotFound);
}

TEST_F(PlayerOperationsTest, SearchMatchesPartOfTheNameInAnyCaseUpToTheLimit) {
  // Chosen so that "fun" stands at the start, inside a longer word and at the end, and "Sad Park"
  // lacks it.
  const char* names[] = {"Fun Park", "Funland", "Sad Park", "Park of Fun"};
  for (const char* name : names) {
    services::backend::ProfileSeed seed;
    seed.playerName = name;
    services::backend::BackendSeeder(service_).Profile(seed);
  }
  SignedIn me = SignInAnonymous("device-1");
  auto found = Ok("findUsersBySubstrName", {{"searchText", "fun"}, {"maxResults", 100}}, me.sessionId);
  std::vector<std::string> matched;
  for (const auto& m : found["matches"]) matched.push_back(m["profileName"]);
  EXPECT_EQ(matched, (std::vector<std::string>{"Fun Park", "Funland", "Park of Fun"}));
  auto two = Ok("findUsersBySubstrName", {{"searchText", "PARK"}, {"maxResults", 2}}, me.sessionId);
  // Three of the names contain "park", so a count of two shows that the limit was applied.
  EXPECT_EQ(two["matches"].size(), 2u);
  // Wildcards are plain characters.
  EXPECT_TRUE(Ok("findUsersBySubstrName", {{"searchText", "%"}, {"maxResults", 10}}, me.sessionId)["matches"].empty());
  // An empty text names nobody (it is in every name).
  EXPECT_TRUE(Ok("findUsersBySubstrName", {{"searchText", ""}, {"maxResults", 10}}, me.sessionId)["matches"].empty());
}

TEST_F(PlayerOperationsTest, TheLevelTableCarriesRewardsOnlyWhereThereAreSome) {
  Reopen([](services::backend::BackendOptions& o) {
    // Level 1 has an empty reward map and level 2 a filled one, to show both forms in one reply.
    o.xpLevels = {{1, "Rookie", 0, {}}, {2, "Builder", 100, {{"cash", 1000}, {"diamonds", 5}}}};
  });
  SignedIn me = SignInAnonymous("device-1");
  // Comparing the whole text proves that level 1 has no "reward" member at all, rather than an
  // empty one, and fixes the member order.
  EXPECT_EQ(
      Ok("getExperienceLevelsMetaData", Json::object(), me.sessionId).dump(),
      R"({"xp_levels":[{"level":1,"statusTitle":"Rookie","experience":0},)"
      R"({"level":2,"statusTitle":"Builder","experience":100,"reward":{"currency":{"cash":1000,"diamonds":5}}}]})");
}

TEST_F(PlayerOperationsTest, StatisticsCountPerStoreAndPerProfile) {
  SignedIn ann = SignInAnonymous("device-1");
  SignedIn bob = SignInAnonymous("device-2");
  // Starting from 41, ann's step gives 42 and bob's gives 43, so both move the same counter.
  services::backend::BackendSeeder(service_).GlobalStatistic("trxRidesCreated", 41);
  EXPECT_EQ(Ok("incrementGlobalStats", {{"statistics", {{"trxRidesCreated", 1}}}}, ann.sessionId).dump(),
            R"({"statistics":{"trxRidesCreated":42}})");
  EXPECT_EQ(Ok("incrementGlobalStats", {{"statistics", {{"trxRidesCreated", 1}}}},
               bob.sessionId)["statistics"]["trxRidesCreated"],
            43);
  EXPECT_EQ(
      Ok("incrementUserStats", {{"statistics", {{"ridesCreated", 1}}}}, ann.sessionId)["statistics"]["ridesCreated"],
      1);
  EXPECT_EQ(
      Ok("incrementUserStats", {{"statistics", {{"ridesCreated", 1}}}}, ann.sessionId)["statistics"]["ridesCreated"],
      2);
  // Ann's own counter stands at 2, but bob's starts from nothing and reaches 1.
  EXPECT_EQ(
      Ok("incrementUserStats", {{"statistics", {{"ridesCreated", 1}}}}, bob.sessionId)["statistics"]["ridesCreated"],
      1);
  // A name the settings allow is any short text; a value that would overflow is refused.
  Reopen([](services::backend::BackendOptions& o) {
    // The quotes would break any JSON or path built by plain joining, so the name must come back
    // unchanged in the reply. Both new names need a listed step, since an unlisted statistic is
    // refused. Ann's session from before the reopening is used again below.
    o.globalStatisticSteps["odd \"name\""] = {1};
    o.globalStatisticSteps["full"] = {1};
  });
  EXPECT_EQ(
      Ok("incrementGlobalStats", {{"statistics", {{"odd \"name\"", 1}}}}, ann.sessionId)["statistics"]["odd \"name\""],
      1);
  services::backend::BackendSeeder(service_).GlobalStatistic("full", INT64_MAX);
  // INT64_MAX + 1 does not fit. The step itself is allowed, so the code is kInvalidParameter and
  // not kStatisticRefused.
  EXPECT_EQ(Refused("incrementGlobalStats", {{"statistics", {{"full", 1}}}}, ann.sessionId), codes::kInvalidParameter);
}

TEST_F(PlayerOperationsTest, SharedCountersMoveOnlyByTheAmountsTheirRulesAllow) {
  SignedIn ann = SignInAnonymous("device-1");
  // A known start value lets the check after the refusals tell whether any of them leaked through.
  services::backend::BackendSeeder(service_).GlobalStatistic("trxRidesCreated", 10);
  struct Case {
    const char* operation;
    Json statistics;
  };
  // Each case must be refused as a whole and with the same code, whether the name or the amount is
  // wrong.
  const Case refused[] = {
      {"incrementGlobalStats", {{"trxRidesCreated", 1000}}},         // a client's own figure
      {"incrementGlobalStats", {{"trxRidesCreated", -1}}},           // taking back
      {"incrementGlobalStats", {{"trxRidesCreated", 0}}},            // not an amount the app uses
      {"incrementGlobalStats", {{"somethingElse", 1}}},              // a statistic not kept
      {"incrementGlobalStats", {{"trxRidesCreated", 1}, {"x", 1}}},  // one bad member refuses all
      {"incrementUserStats", {{"ridesCreated", 5}}},
      {"incrementUserStats", {{"trxRidesCreated", 1}}},  // a global one as the user's
  };
  for (const Case& c : refused)
    EXPECT_EQ(Refused(c.operation, {{"statistics", c.statistics}}, ann.sessionId), codes::kStatisticRefused)
        << c.statistics.dump();
  // Nothing moved.
  EXPECT_EQ(Ok("incrementGlobalStats", {{"statistics", {{"trxRidesCreated", 1}}}},
               ann.sessionId)["statistics"]["trxRidesCreated"],
            11);
  // The refused step of 5 left nothing behind, so the first allowed step gives 1.
  EXPECT_EQ(
      Ok("incrementUserStats", {{"statistics", {{"ridesCreated", 1}}}}, ann.sessionId)["statistics"]["ridesCreated"],
      1);
  // The tables are settings.
  std::string error;
  services::backend::BackendOptions o;
  ASSERT_TRUE(o.Apply(Json::parse(R"({"statistics": {"global": {"views": [1, 2]}}})"), error)) << error;
  // Naming "global" replaces that whole table, so "views" is its only entry; the user table was
  // not named and keeps ridesCreated.
  EXPECT_EQ(o.globalStatisticSteps, (std::map<std::string, std::set<int64_t>>{{"views", {1, 2}}}));
  EXPECT_EQ(o.userStatisticSteps.count("ridesCreated"), 1u);
  // Steps must be JSON numbers, so the text "1" makes Apply return false, as does a group other
  // than the known ones.
  EXPECT_FALSE(o.Apply(Json::parse(R"({"statistics": {"global": {"views": ["1"]}}})"), error));
  EXPECT_FALSE(o.Apply(Json::parse(R"({"statistics": {"other": {}}})"), error));
}

}  // namespace
}  // namespace kivra::test
