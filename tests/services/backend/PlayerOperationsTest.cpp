// Player state, user look-ups, the level table and statistics.

#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "services/backend/BackendSeeder.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using engine::Json;

class PlayerOperationsTest : public ServiceFixture {};

TEST_F(PlayerOperationsTest, AttributesNamesAndSummaries) {
  services::backend::ProfileSeed seed;
  seed.playerName = "Fun Park";
  seed.attributes = {{"lastEarningsClaim", "1712345678901"}};
  seed.anonymousId = "device-1";
  const std::string id = services::backend::BackendSeeder(service_).Profile(seed);
  SignedIn me = SignInAnonymous("device-1");
  ASSERT_EQ(me.profileId, id);
  EXPECT_EQ(Ok("getAttributes", Json::object(), me.sessionId).dump(),
            R"({"attributes":{"lastEarningsClaim":"1712345678901"}})");

  SignedIn other = SignInAnonymous("device-2");
  EXPECT_EQ(Ok("getAttributes", Json::object(), other.sessionId).dump(), R"({"attributes":{}})");
  EXPECT_EQ(Ok("updateUserName", {{"playerName", "Loop Land"}}, other.sessionId)["playerName"], "Loop Land");
  auto summary = Ok("getSummaryDataForProfileId", {{"profileId", other.profileId}}, me.sessionId);
  EXPECT_EQ(summary["profileId"], other.profileId);
  EXPECT_EQ(summary["profileName"], "Loop Land");
  EXPECT_EQ(Refused("getSummaryDataForProfileId", {{"profileId", "nobody"}}, me.sessionId), codes::kProfileNotFound);
}

TEST_F(PlayerOperationsTest, SearchMatchesPartOfTheNameInAnyCaseUpToTheLimit) {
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
  EXPECT_EQ(two["matches"].size(), 2u);
  // Wildcards are plain characters.
  EXPECT_TRUE(Ok("findUsersBySubstrName", {{"searchText", "%"}, {"maxResults", 10}}, me.sessionId)["matches"].empty());
  // An empty text names nobody (it is in every name).
  EXPECT_TRUE(Ok("findUsersBySubstrName", {{"searchText", ""}, {"maxResults", 10}}, me.sessionId)["matches"].empty());
}

TEST_F(PlayerOperationsTest, TheLevelTableCarriesRewardsOnlyWhereThereAreSome) {
  Reopen([](services::backend::BackendOptions& o) {
    o.xpLevels = {{1, "Rookie", 0, {}}, {2, "Builder", 100, {{"cash", 1000}, {"diamonds", 5}}}};
  });
  SignedIn me = SignInAnonymous("device-1");
  EXPECT_EQ(
      Ok("getExperienceLevelsMetaData", Json::object(), me.sessionId).dump(),
      R"({"xp_levels":[{"level":1,"statusTitle":"Rookie","experience":0},)"
      R"({"level":2,"statusTitle":"Builder","experience":100,"reward":{"currency":{"cash":1000,"diamonds":5}}}]})");
}

TEST_F(PlayerOperationsTest, StatisticsCountPerStoreAndPerProfile) {
  SignedIn ann = SignInAnonymous("device-1");
  SignedIn bob = SignInAnonymous("device-2");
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
  EXPECT_EQ(
      Ok("incrementUserStats", {{"statistics", {{"ridesCreated", 1}}}}, bob.sessionId)["statistics"]["ridesCreated"],
      1);
  // A name is any short text; a value that would overflow is refused.
  EXPECT_EQ(
      Ok("incrementGlobalStats", {{"statistics", {{"odd \"name\"", 1}}}}, ann.sessionId)["statistics"]["odd \"name\""],
      1);
  services::backend::BackendSeeder(service_).GlobalStatistic("full", INT64_MAX);
  EXPECT_EQ(Refused("incrementGlobalStats", {{"statistics", {{"full", 1}}}}, ann.sessionId), codes::kInvalidParameter);
}

}  // namespace
}  // namespace kivra::test
