// Favourites (the user singleton "trxFavs" with its process cache), the likes they post to a
// ride's live counters, and views.

#include <gtest/gtest.h>

#include "RidesFixture.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/TRXOErrors.h"
#include "online/rides/TRXOState.h"
#include "services/backend/BackendStores.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

using engine::Json;
using TRX::Online::TRXO;
using TRX::Online::TRXO_RIDE_DATA;
using TRX::Online::TRXO_RIDE_LIST;

// Likes, unlikes and views another user's ride and follows each action into two places: the user's
// own list of favourites and the ride's shared counters. A like must first change the stored list;
// the counter is posted after that, so a repeated like or a failed write leaves the counter alone.
// The list is also held in a process cache, which can answer before the backend does. Every test
// begins signed in, with one listed ride of a second user that has no counters yet.
class FavouritesTest : public RidesFixture {
 protected:
  void SetUp() override {
    SignIn();
    owner_ = OtherUser("Their Park");
    ride_.rideDataId = SeedRide(owner_, {{"name", "Their Loop"}, {"jsonData", "{}"}, {"listed", true}});
    ride_.name = "Their Loop";
    ride_.owner = owner_;
    ride_.contentTags = {"woodie"};
  }
  Json StoredFavs() { return StoredSingleton(ZT::Cloud::API::ztCloud::CloudUserId(), "trxFavs"); }
  // Reads the first counters record of the whole store, which is enough while a test touches a
  // single ride. Without a record the result is a null Json rather than zeros.
  Json Counters() {
    const auto stats = EntitiesOfType("trxRTStats");
    return stats.empty() ? Json() : Json::parse(stats[0].data);
  }
  Completion Like() {
    return AwaitDone([&](auto ok, auto failed) { TRXO::AddRideToFavs(ride_, ok, failed); });
  }
  Completion Unlike() {
    return AwaitDone([&](auto ok, auto failed) { TRXO::RemoveRideFromFavs(ride_.rideDataId, ok, failed); });
  }

  std::string owner_;
  TRXO_RIDE_DATA ride_;
};

TEST_F(FavouritesTest, ALikeIsKeptInTheSingletonAndCountedOnceOnTheRide) {
  ASSERT_TRUE(Like().succeeded);
  Settle();
  EXPECT_EQ(StoredFavs()["rides"][0]["rideDataId"], ride_.rideDataId);
  EXPECT_EQ(StoredFavs()["rides"][0]["contentTags"], Json::array({"woodie"}));
  EXPECT_EQ(Counters()["favs"], 1);

  // Liking again writes nothing and counts nothing.
  Requests().Clear();
  ASSERT_TRUE(Like().succeeded);
  Settle();
  EXPECT_EQ(Requests().Count("updateSingleton"), 0);
  EXPECT_TRUE(ScriptCalls("trxRegisterRTStats").empty());
  EXPECT_EQ(Counters()["favs"], 1);

  ASSERT_TRUE(Unlike().succeeded);
  ASSERT_TRUE(Unlike().succeeded);  // not a favourite any more: nothing posted
  Settle();
  EXPECT_EQ(StoredFavs()["rides"], Json::array());
  EXPECT_EQ(Counters()["favs"], 0);
  // The log was last cleared before the repeated like, so this single call with -1 covers that
  // like and both removals.
  EXPECT_EQ(ScriptCalls("trxRegisterRTStats").size(), 1u);
  EXPECT_EQ(ScriptCalls("trxRegisterRTStats")[0]["fav"], -1);
}

TEST_F(FavouritesTest, OwnRidesCannotBeLikedAndNothingIsRead) {
  // Ownership is decided by the owner field of the ride passed in. The refusal comes before the
  // favourites are fetched, hence no read in the log.
  ride_.owner = ZT::Cloud::API::ztCloud::CloudUserId();
  Requests().Clear();
  auto liked = Like();
  ASSERT_TRUE(liked.error.has_value());
  EXPECT_EQ(liked.error->errorCode, TRX::Online::TRXOErrors::kOwnRide);
  EXPECT_EQ(liked.error->error, "Can't like my own ride");
  EXPECT_EQ(Requests().Count("getSingleton"), 0);
}

TEST_F(FavouritesTest, AFailedWriteAfterALikeLeavesTheRideUnliked) {
  // The last argument limits the failure to one call, so the second like below reaches the store
  // normally.
  Backend().FailOperation("updateSingleton", 90601, "store failure", 1);
  auto liked = Like();
  ASSERT_TRUE(liked.error.has_value());
  // The list was loaded and stays cached, but the ride is taken out again. If it stayed in, the
  // next like would be taken for a repeat and would neither be written nor counted.
  ASSERT_TRUE(RidesState()._favsCache);
  EXPECT_FALSE(TRXO::IsRideInList(*RidesState()._favsCache, ride_.rideDataId));
  EXPECT_TRUE(ScriptCalls("trxRegisterRTStats").empty());
  // The next like is a real change again and is counted.
  ASSERT_TRUE(Like().succeeded);
  Settle();
  EXPECT_EQ(Counters()["favs"], 1);
}

TEST_F(FavouritesTest, AnUnreadableEntryIsSkippedAndTheOthersKept) {
  const std::string me = ZT::Cloud::API::ztCloud::CloudUserId();
  // The second entry has a number where a list of tags belongs, so it cannot be read as a ride.
  Seed().Singleton(me, "trxFavs",
                   Json{{"rides", Json::array({Json{{"rideDataId", "kept"}, {"name", "Kept"}},
                                               Json{{"rideDataId", "bad"}, {"contentTags", 7}}})}});
  auto favs = AwaitValue<TRXO_RIDE_LIST>([](auto ok, auto failed) { TRXO::GetRidesUserFavs(ok, failed, false); });
  ASSERT_TRUE(favs.value.has_value());
  ASSERT_EQ(favs.value->rides.size(), 1u);
  EXPECT_EQ(favs.value->rides[0]->rideDataId, "kept");
  ASSERT_TRUE(Like().succeeded);
  // One kept entry plus the new like make 2: the unreadable entry is gone from the store once the
  // list is written back.
  EXPECT_EQ(StoredFavs()["rides"].size(), 2u);
  EXPECT_EQ(StoredFavs()["rides"][0]["rideDataId"], "kept");
}

TEST_F(FavouritesTest, TheCachedListAnswersFirstWhenAllowedThenTheListRead) {
  // The like fills the cache, which the first answer below depends on.
  ASSERT_TRUE(Like().succeeded);
  int answers = 0;
  Outcome<TRXO_RIDE_LIST> outcome;
  // With the last argument true the success callback runs twice, first from the cache inside the
  // call and later from the backend. Callers have to accept a second answer that replaces the
  // first.
  TRXO::GetRidesUserFavs(
      [&](const TRXO_RIDE_LIST& list) {
        ++answers;
        outcome.ok()(list);
      },
      outcome.failed(), true);
  EXPECT_EQ(answers, 1);  // the cache, at once
  h_.StepUntil([&] { return answers == 2; }, 600);
  EXPECT_EQ(answers, 2);
  answers = 0;
  TRXO::GetRidesUserFavs([&](const TRXO_RIDE_LIST&) { ++answers; }, nullptr, false);
  // Without the cache allowed nothing is answered during the call, even though a cached list
  // exists.
  EXPECT_EQ(answers, 0);
  Settle();
  EXPECT_EQ(answers, 1);
}

TEST_F(FavouritesTest, ViewsCountOncePerViewAndTheCountersReadBack) {
  auto none = AwaitValue<TRX::Online::TRXO_REALTIME_STATS>(
      [&](auto ok, auto failed) { TRXO::GetRideDataRTStats(ride_.rideDataId, ok, failed); });
  // A ride nobody has viewed or liked has no counters record, and that is reported as an error,
  // not as zeros.
  ASSERT_TRUE(none.error.has_value());
  EXPECT_EQ(none.error->error, "Expected data not available");

  ASSERT_TRUE(
      AwaitDone([&](auto ok, auto failed) { TRXO::PostRideView(ride_.rideDataId, true, ok, failed); }).succeeded);
  ASSERT_TRUE(
      AwaitDone([&](auto ok, auto failed) { TRXO::PostRideView(ride_.rideDataId, false, ok, failed); }).succeeded);
  auto stats = AwaitValue<TRX::Online::TRXO_REALTIME_STATS>(
      [&](auto ok, auto failed) { TRXO::GetRideDataRTStats(ride_.rideDataId, ok, failed); });
  ASSERT_TRUE(stats.value.has_value());
  EXPECT_EQ(stats.value->viewsTotal, 2.0);
  // Both calls raise the total, but only the one made with true counts as a view from favourites.
  EXPECT_EQ(stats.value->viewsFav, 1.0);
  EXPECT_EQ(stats.value->favs, 0.0);
  // The counters belong to the ride's owner, whatever the viewer.
  EXPECT_EQ(EntitiesOfType("trxRTStats")[0].ownerId, owner_);
}

TEST_F(FavouritesTest, ACounterMovedByMoreThanOneIsRefusedAndNothingChanges) {
  // The refusal covers the call as a whole: no record is created, not even with the counter that
  // was passed as 0. Single steps such as the +1 and -1 of a like are accepted.
  auto forged = AwaitDone([&](auto ok, auto failed) { TRXO::RegisterRTStats(ride_.rideDataId, 5, 0, 3, ok, failed); });
  ASSERT_TRUE(forged.error.has_value());
  EXPECT_EQ(forged.error->errorCode, services::backend::ReasonCodes::kInvalidParameter);
  EXPECT_TRUE(EntitiesOfType("trxRTStats").empty());
}

}  // namespace
}  // namespace kivra::test
