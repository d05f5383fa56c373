/*
 * Checks how a JSON settings section becomes backend options, and how experience points become a
 * level. Apply either takes the section over and returns true, or returns false with a reason in
 * its error argument and leaves the compared fields as they were. The level rows it reads have the
 * same type as those LevelFor searches, so the rules Apply enforces on a table matter to the level
 * lookup. Neither part needs a running service or a store.
 */
#include "services/backend/BackendOptions.h"

#include <gtest/gtest.h>

#include "services/backend/XpLevelTable.h"

namespace kivra::test {
namespace {

using engine::Json;
using services::backend::BackendOptions;
using services::backend::XpLevelTable;

TEST(BackendOptionsTest, AppliesASettingsSection) {
  BackendOptions options;
  std::string error;
  ASSERT_TRUE(options.Apply(Json::parse(R"({
      "store": "/tmp/shared.db", "startingCash": 2500, "startingDiamonds": 0,
      "keepHighest": ["best"], "passwordIterations": 50000, "sessionIdleSeconds": 600,
      "bonuses": {"cash": [100, 200], "xp": [50]}, "bonusesPerHour": 3,
      "xpLevels": [{"level": 1, "statusTitle": "A", "experience": 0},
                   {"level": 2, "statusTitle": "B", "experience": 10, "reward": {"currency": {"cash": 7}}}]})"),
                            error))
      << error;
  EXPECT_EQ(options.storePath, "/tmp/shared.db");
  EXPECT_EQ(options.startingCash, 2500);
  EXPECT_EQ(options.keepHighestBoards, std::set<std::string>{"best"});
  EXPECT_EQ(options.passwordIterations, 50000);
  EXPECT_EQ(options.bonusAmounts, (std::map<std::string, std::set<int64_t>>{{"cash", {100, 200}}, {"xp", {50}}}));
  EXPECT_EQ(options.bonusesPerHour, 3);
  ASSERT_EQ(options.xpLevels.size(), 2u);
  // The nested reward object becomes a flat list of currency and amount pairs. The first row has
  // no reward, which is allowed.
  EXPECT_EQ(options.xpLevels[1].rewards, (std::vector<std::pair<std::string, int64_t>>{{"cash", 7}}));
}

TEST(BackendOptionsTest, ABadSectionChangesNothingAndSaysWhy) {
  // Each section has one fault: a wrong type, a number out of range, an unknown currency, or a
  // level table that does not start at level 1 or whose points go down from 50 to 10.
  const char* cases[] = {
      R"([])",
      R"({"store": 5})",
      R"({"startingCash": -1})",
      R"({"startingCash": 1.5})",
      R"({"passwordIterations": 0})",
      R"({"sessionIdleSeconds": "long"})",
      R"({"keepHighest": "trxTopRides"})",
      R"({"xpLevels": [{"level": 2, "experience": 0}]})",
      R"({"xpLevels": [{"level": 1, "experience": 50}, {"level": 2, "experience": 10}]})",
      R"({"xpLevels": [{"level": 1, "experience": 0, "reward": {"currency": {"gold": 1}}}]})",
      R"({"bonuses": {"gold": [5]}})",
      R"({"bonuses": {"cash": [0]}})",
      R"({"bonuses": {"cash": 5000}})",
      R"({"bonusesPerHour": -1})",
  };
  for (const char* text : cases) {
    BackendOptions options;
    // Copied before Apply runs, so the comparisons below hold for whatever the defaults are.
    const BackendOptions before = options;
    std::string error;
    EXPECT_FALSE(options.Apply(Json::parse(text), error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(options.startingCash, before.startingCash);
    EXPECT_EQ(options.xpLevels.size(), before.xpLevels.size());
    EXPECT_EQ(options.bonusAmounts, before.bonusAmounts);
  }
}

TEST(XpLevelTableTest, TheLevelIsTheHighestReachedNeverBelowOneNorPastTheLast) {
  const std::vector<services::backend::XpLevel> table = {{1, "A", 20, {}}, {2, "B", 100, {}}, {3, "C", 300, {}}};
  // The points lie on both sides of each threshold: 99 is still level 1 and 100 is level 2. 0 and
  // 19 are below the first row's 20 and give level 1 all the same.
  const std::pair<int64_t, int> cases[] = {{0, 1},   {19, 1},  {20, 1},  {99, 1},
                                           {100, 2}, {299, 2}, {300, 3}, {1'000'000, 3}};
  for (const auto& [points, level] : cases) EXPECT_EQ(XpLevelTable::LevelFor(table, points), level) << points;
  // An empty table has no row to reach, and the answer is still 1.
  EXPECT_EQ(XpLevelTable::LevelFor({}, 500), 1);
}

}  // namespace
}  // namespace kivra::test
