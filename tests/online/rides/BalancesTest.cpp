// The balances, experience levels and cash reservations the screens and the builder poll.

#include <gtest/gtest.h>

#include <map>

#include "RidesFixture.h"
#include "framework/core/ZtApiState.h"
#include "online/rides/TRXOState.h"

namespace kivra::test {
namespace {

using TRX::Online::TRXO;
using ZT::Cloud::API::CloudResultCurrencies;
using ZT::Cloud::API::CloudResultXPLevels;
using ZT::Cloud::API::CloudXPLevelItem;

// The rewards map is wrapped under the "{}" key only when it has entries, so Level(1, 0) yields an
// item whose outer rewards map is empty. Level 1 therefore covers the case of a level that pays
// nothing.
CloudXPLevelItem Level(int level, int xp, std::map<std::string, int32_t> rewards = {}) {
  CloudXPLevelItem item;
  item.level = level;
  item.xpRequired = xp;
  item.name = "L" + std::to_string(level);
  if (!rewards.empty()) item.rewards.emplace("{}", rewards);
  return item;
}

class BalancesTest : public RidesFixture {
 protected:
  // Levels at 0, 100 and 300 points; levels 2 and 3 pay cash and crowns.
  void UseTable() {
    RidesState()._xpLevelMeta.emplace(
        "{}", std::vector<CloudXPLevelItem>{Level(1, 0), Level(2, 100, {{"cash", 1000}, {"diamonds", 2}}),
                                            Level(3, 300, {{"cash", 2000}, {"diamonds", 3}})});
  }
  // Writes the state directly instead of going through AddXp, so a test can set up a level and
  // points that disagree, such as level 1 with 150 points when level 2 starts at 100.
  void Hold(int level, int xp, int cash = 0, int diamonds = 0) {
    auto& s = RidesState();
    s._xpLevel = level;
    s._xp = xp;
    s._cashAmount = cash;
    s._diamondAmount = diamonds;
  }
};

TEST_F(BalancesTest, WithoutATableTheLevelValuesAreUnknownAndNothingIsAdded) {
  // Without a table, -1 marks a value that can't be worked out, while a missing reward reads as 0.
  // AddXp must leave the 50 points alone, as there is no level to measure them against.
  Hold(1, 50);
  EXPECT_EQ(TRXO::xpRelative(), -1);
  EXPECT_EQ(TRXO::xpRelativeRequired(), -1);
  EXPECT_EQ(TRXO::GetLevelUpReward(2), 0);
  const auto claim = TRXO::AddXp(500);
  EXPECT_EQ(claim.ExportJson(), R"({"levelUps":0,"totalDiamonds":0,"totalCash":0})");
  EXPECT_EQ(RidesState()._xp, 50);
}

TEST_F(BalancesTest, PointsWithinALevelAndTheSpanOfALevel) {
  UseTable();
  struct Case {
    int level, xp, relative, required;
  };
  // Level 2 runs from 100 to 300, so 180 points are 180 - 100 = 80 into a span of 300 - 100 = 200.
  // Level 3 has a start but no next level: its relative value is 0 and its span is unknown. Levels
  // 4 and 0 have no row in the table, so both values are -1.
  const Case cases[] = {{1, 50, 50, 100}, {2, 180, 80, 200}, {3, 300, 0, -1}, {4, 500, -1, -1}, {0, 10, -1, -1}};
  for (const Case& c : cases) {
    Hold(c.level, c.xp);
    EXPECT_EQ(TRXO::xpRelative(), c.relative) << "level " << c.level;
    EXPECT_EQ(TRXO::xpRelativeRequired(), c.required) << "level " << c.level;
  }
}

TEST_F(BalancesTest, AddingPointsRaisesTheLevelCreditsRewardsAndDropsWhatIsLeftAtTheTop) {
  UseTable();
  struct Case {
    const char* what;
    int level, xp, add;
    int newLevel, newXp, levelUps, cash, diamonds;
  };
  // Adding 300 to 50 gives 350, which passes 100 and 300: two level-ups pay 1000 + 2000 cash and 2
  // + 3 crowns, and the points stop at 300. In the last case 150 + 10 = 160 was already beyond 100
  // before the call, and the level 2 reward is still paid exactly once.
  const Case cases[] = {
      {"within the level", 1, 50, 30, 1, 80, 0, 0, 0},
      {"exactly to the next level", 1, 50, 50, 2, 100, 1, 1000, 2},
      {"past two levels, rest dropped", 1, 50, 300, 3, 300, 2, 3000, 5},
      {"at the last level", 3, 300, 100, 3, 300, 0, 0, 0},
      {"nothing", 1, 50, 0, 1, 50, 0, 0, 0},
      {"negative", 1, 50, -20, 1, 50, 0, 0, 0},
      {"a balance already past its level", 1, 150, 10, 2, 160, 1, 1000, 2},
  };
  for (const Case& c : cases) {
    // Starting from 500 cash and 1 crown, not from zero, shows that rewards are added to the
    // balances and don't replace them.
    Hold(c.level, c.xp, 500, 1);
    const auto claim = TRXO::AddXp(c.add);
    EXPECT_EQ(TRXO::xpLevel(), c.newLevel) << c.what;
    EXPECT_EQ(RidesState()._xp, c.newXp) << c.what;
    EXPECT_EQ(claim.levelUps, c.levelUps) << c.what;
    EXPECT_EQ(claim.totalCash, c.cash) << c.what;
    EXPECT_EQ(claim.totalDiamonds, c.diamonds) << c.what;
    EXPECT_EQ(TRXO::cashAmount(), 500 + c.cash) << c.what;
    EXPECT_EQ(TRXO::diamondAmount(), 1 + c.diamonds) << c.what;
  }
}

TEST_F(BalancesTest, LevelRewardsComeFromTheBackendsTable) {
  SignIn();  // the fixture's backend table: level 2 pays 1000 cash and 2 crowns, level 3 2000 and 3
  EXPECT_EQ(TRXO::GetLevelUpReward(1), 0);
  EXPECT_EQ(TRXO::GetLevelUpReward(2), 2);
  EXPECT_EQ(TRXO::GetLevelUpReward(3), 3);
  EXPECT_EQ(TRXO::GetLevelUpReward(4), 0);
  EXPECT_EQ(TRXO::GetLevelUpReward(0), 0);
  // The signed-in user starts at 0 points and 5000 cash. 120 points pass the 100 of level 2,
  // leaving 20 within the level, and its 1000 cash makes 6000.
  const auto claim = TRXO::AddXp(120);
  EXPECT_EQ(claim.levelUps, 1);
  EXPECT_EQ(claim.totalCash, 1000);
  EXPECT_EQ(claim.totalDiamonds, 2);
  EXPECT_EQ(TRXO::cashAmount(), 6000);
  EXPECT_EQ(TRXO::xpRelative(), 20);
}

// Reserving never touches the balance itself: the available amount is the cash minus the running
// reservation, and it may go below zero, here 300 - 500 = -200.
TEST_F(BalancesTest, ReservationsLowerTheAvailableCash) {
  RidesState()._cashAmount = 300;
  TRXO::ReserveCash(500);
  EXPECT_EQ(TRXO::cashReservation(), 500);
  EXPECT_EQ(TRXO::cashAmountAvailable(), -200);
  // A negative amount gives back part of the reservation: 500 - 100 = 400, so 300 - 400 = -100 is
  // available. The pair of calls that follows cancels out and leaves 400.
  TRXO::ReserveCash(-100);
  EXPECT_EQ(TRXO::cashAmountAvailable(), -100);
  TRXO::ReserveCash(100);
  TRXO::ReserveCash(-100);
  EXPECT_EQ(TRXO::cashReservation(), 400);
  TRXO::ClearReservations();
  EXPECT_EQ(TRXO::cashReservation(), 0);
  EXPECT_EQ(TRXO::cashAmountAvailable(), 300);
}

TEST_F(BalancesTest, TheBalancesAreNotHeldInMemoryAsThemselves) {
  // The raw stored bits must differ from the plain number, while a read through the accessor still
  // gives the number back.
  RidesState()._cashAmount = 123456;
  EXPECT_NE(RidesState()._cashAmount.StoredBitsForTesting(), 123456u);
  EXPECT_EQ(TRXO::cashAmount(), 123456);
}

TEST_F(BalancesTest, TrackingReportsTheBalancesAsText) {
  Hold(2, 120, 4200, 11);
  TRXO::UpdateVCTracking();
  EXPECT_EQ(analytics()->properties,
            (std::map<std::string, std::string>{{"cash", "4200"}, {"diamonds", "11"}, {"xp_level", "2"}}));
  // The fixture still holds its own analytics object after the service is removed from the API
  // state. Its count stays at the 3 property calls of the first update, so the second update
  // reached nothing.
  engine::Static<Zentor::ZtApiState>().analytics.reset();
  TRXO::UpdateVCTracking();  // no analytics service yet: nothing, no crash
  EXPECT_EQ(analytics()->calls, 3);
}

}  // namespace
}  // namespace kivra::test
