// Earnings gathered from the rides' live counters and claimed ride by ride, bonuses, and the
// balances, boards and analytics that follow; the backend grants only what its records allow.

#include <gtest/gtest.h>

#include "RidesFixture.h"
#include "engine/util/Random.h"
#include "online/cloud/ztCloud.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using engine::Json;
using TRX::Online::TRXO;
using TRX::Online::TRXO_CLAIM_INFO;
using TRX::Online::TRXO_EARNINGS_LIST;

// Runs earnings from gathering to claiming against a test backend and checks that the client's
// balance and the stored records agree. ListedRide seeds a ride with its counters, Gather turns
// the counters into rewards, and Claim asks the backend to pay one of them. A claim must be given
// an earning that came from Gather, since the backend refuses a changed amount. Each test starts
// signed in with 5000 cash, and the wait for the next claim is shared by all rides of the user.
class EarningsTest : public RidesFixture {
 protected:
  void SetUp() override {
    SignIn();
    me_ = ZT::Cloud::API::ztCloud::CloudUserId();
  }
  // The counters record is written just for a positive view count, so a ride seeded with 0 views
  // has no record at all and its likes argument is ignored. The ride id is also the id of that
  // record, which ties the two together.
  std::string ListedRide(const std::string& name, int views, int likes) {
    std::string id = SeedRide(
        me_, {{"name", name}, {"jsonData", "{}"}, {"listed", true}, {"allowListing", true}, {"rideValue", 1'000'000}});
    if (views > 0) Seed().Entity(me_, "trxRTStats", {{"rideDataId", id}, {"viewsTotal", views}, {"favs", likes}}, id);
    return id;
  }
  Outcome<TRXO_EARNINGS_LIST> Gather() {
    return AwaitValue<TRXO_EARNINGS_LIST>([](auto ok, auto failed) { TRXO::GatherEarning(ok, failed); });
  }
  Outcome<TRXO_CLAIM_INFO> Claim(const TRX::Online::TRXO_EARNINGS_INFO& earning) {
    return AwaitValue<TRXO_CLAIM_INFO>([&](auto ok, auto failed) { TRXO::ClaimEarning(earning, ok, failed); });
  }
  float SecondsToNext() {
    return *AwaitValue<float>([](auto ok, auto failed) { TRXO::GetTimeToNextCollectableEarnings(ok, failed); }).value;
  }

  std::string me_;
};

TEST_F(EarningsTest, GatheringCountsNewViewsAndLikesWithTheRandomExtrasOfEachRide) {
  const std::string busy = ListedRide("Busy", 5, 2);
  const std::string quiet = ListedRide("Quiet", 0, 0);
  // Each of these three misses one condition for earning: the first has no published data, the
  // second may not be listed, the third is not marked as listed. That is why two rewards are
  // expected from five rides.
  SeedRide(me_, {{"name", "Draft"}, {"jsonDataDraft", "{}"}});
  SeedRide(me_, {{"name", "Private"}, {"jsonData", "{}"}, {"allowListing", false}, {"listed", true}});
  SeedRide(me_, {{"name", "Unlisted"}, {"jsonData", "{}"}});
  Seed().LeaderboardEntry("trxTopRides", me_, 10, Json{{"rideDataId", busy}});

  engine::Random::InitState(1234);
  // A second generator takes over the state of the shared one, so it predicts the extras without
  // using up the shared draws. The order matters: views before likes, and the busy ride before the
  // quiet one. One more draw inside the gathering would shift all later values.
  engine::Random draws;
  draws.SetState(engine::Random::state());
  const int busyViews = draws.NextRange(40, 160), busyFavs = draws.NextRange(1, 6);
  const int quietViews = draws.NextRange(40, 80), quietFavs = draws.NextRange(1, 3);

  auto gathered = Gather();
  ASSERT_TRUE(gathered.value.has_value());
  const auto& rewards = gathered.value->rewards;
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0]->rideRef->rideDataId, busy);
  EXPECT_EQ(rewards[0]->views, 5);
  EXPECT_EQ(rewards[0]->favs, 2);
  EXPECT_EQ(rewards[0]->views_extra, busyViews);
  EXPECT_EQ(rewards[0]->favs_extra, busyFavs);
  // With 60 extra views and 3 extra likes this gives (5 + 60) * 50 = 3250 cash and (2 + 3) * 10 +
  // 65 * 2 = 180 experience.
  EXPECT_EQ(rewards[0]->cash, (5 + busyViews) * 50);
  EXPECT_EQ(rewards[0]->xp, (2 + busyFavs) * 10 + (5 + busyViews) * 2);
  EXPECT_EQ(rewards[0]->diamonds, 0);
  // The commit happened in memory: the record holds the live counters and a new score.
  EXPECT_EQ(rewards[0]->rideRef->data->commitedViewsTotal, 5);
  EXPECT_GT(rewards[0]->rideRef->data->rideScore, 0);
  EXPECT_EQ(rewards[1]->rideRef->rideDataId, quiet);
  EXPECT_EQ(rewards[1]->views, 0);
  EXPECT_EQ(rewards[1]->views_extra, quietViews);
  EXPECT_EQ(rewards[1]->favs_extra, quietFavs);
  Settle();
  // Gathering takes the ride's seeded entry off the board; the claim puts a ride back with its new
  // score.
  EXPECT_TRUE(Board("trxTopRides").empty());
}

TEST_F(EarningsTest, AClaimIsGrantedByTheBackendMirroredLocallyAndRepostsTheRide) {
  const std::string ride = ListedRide("Busy", 5, 2);
  EXPECT_EQ(SecondsToNext(), 0.0f);
  auto gathered = Gather();
  ASSERT_EQ(gathered.value->rewards.size(), 1u);
  const auto& earning = *gathered.value->rewards[0];
  // Cleared here so that the values checked below can come from nothing earlier than the claim.
  analytics()->properties.clear();

  auto claim = Claim(earning);
  ASSERT_TRUE(claim.value.has_value()) << claim.error->error;
  Settle();
  // Experience past 100 points reaches level 2 (and past 300 level 3), whose rewards the
  // backend pays too.
  const bool third = earning.xp >= 300;
  EXPECT_EQ(claim.value->levelUps, third ? 2 : 1);
  // totalCash holds the level rewards alone: 1000 for level 2 and 2000 more for level 3. The
  // earning's own cash is added separately in the next check.
  EXPECT_EQ(claim.value->totalCash, third ? 3000 : 1000);
  EXPECT_EQ(TRXO::cashAmount(), 5000 + earning.cash + claim.value->totalCash);
  EXPECT_EQ(BalanceOf(me_, "cash"), TRXO::cashAmount());
  EXPECT_EQ(BalanceOf(me_, "diamonds"), TRXO::diamondAmount());
  EXPECT_EQ(analytics()->properties["cash"], std::to_string(TRXO::cashAmount()));
  EXPECT_EQ(analytics()->properties["xp_level"], third ? "3" : "2");
  EXPECT_EQ(StoredRide(ride).commitedViewsTotal, 5);
  ASSERT_EQ(Board("trxTopRides").size(), 1u);
  EXPECT_EQ(Board("trxTopRides")[0].score, StoredRide(ride).rideScore);
  ASSERT_EQ(Board("trxMostViewed").size(), 1u);
  EXPECT_EQ(Board("trxMostViewed")[0].score, 5);
  const float next = SecondsToNext();
  EXPECT_GT(next, 3500.0f);
  EXPECT_LE(next, 3600.0f);

  // Claimed again within the hour: refused, nothing credited.
  auto again = Gather();
  const int cash = TRXO::cashAmount();
  auto refused = Claim(*again.value->rewards[0]);
  ASSERT_TRUE(refused.error.has_value());
  EXPECT_EQ(refused.error->errorCode, codes::kTooSoon);
  EXPECT_EQ(TRXO::cashAmount(), cash);
}

TEST_F(EarningsTest, AClaimOfAnAmountOfTheClientsChoosingIsRefusedAndNothingChanges) {
  ListedRide("Busy", 5, 2);
  auto gathered = Gather();
  // A copy, so the gathered earning keeps its real amount and the cash is the one field that
  // differs.
  auto forged = *gathered.value->rewards[0];
  forged.cash = 1'000'000;
  auto claim = Claim(forged);
  ASSERT_TRUE(claim.error.has_value());
  EXPECT_EQ(claim.error->errorCode, codes::kGrantRefused);
  EXPECT_EQ(TRXO::cashAmount(), 5000);
  EXPECT_EQ(BalanceOf(me_, "cash"), 5000);
  // A refused claim does not start the hour, so an honest claim could follow at once.
  EXPECT_EQ(SecondsToNext(), 0.0f);
}

TEST_F(EarningsTest, BonusesOfTheAppsSizesAreGrantedAndOthersRefused) {
  auto bonus = AwaitValue<TRXO_CLAIM_INFO>([](auto ok, auto failed) { TRXO::IssueBonus(5000, 0, 0, ok, failed); });
  ASSERT_TRUE(bonus.value.has_value());
  EXPECT_EQ(bonus.value->levelUps, 0);
  // The 5000 of the bonus shows up in the balance but not here, because this field counts level
  // rewards.
  EXPECT_EQ(bonus.value->totalCash, 0);
  EXPECT_EQ(TRXO::cashAmount(), 10000);
  EXPECT_EQ(BalanceOf(me_, "cash"), 10000);
  // A bonus is no earnings claim: the hour does not start.
  EXPECT_EQ(SecondsToNext(), 0.0f);

  auto odd = AwaitValue<TRXO_CLAIM_INFO>([](auto ok, auto failed) { TRXO::IssueBonus(7777, 0, 0, ok, failed); });
  ASSERT_TRUE(odd.error.has_value());
  EXPECT_EQ(odd.error->errorCode, codes::kGrantRefused);
  EXPECT_EQ(TRXO::cashAmount(), 10000);
  EXPECT_EQ(BalanceOf(me_, "cash"), 10000);
}

}  // namespace
}  // namespace kivra::test
