// Publishing rides: the cash they cost, the public lists they enter once, and the ride score.

#include <gtest/gtest.h>

#include <limits>

#include "RidesFixture.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/HappyTime.h"
#include "online/rides/TRXOErrors.h"
#include "online/rides/TRXOState.h"

namespace kivra::test {
namespace {

using TRX::Online::HappyTime;
using TRX::Online::RideData;
using TRX::Online::TRXO;
using TRX::Online::TRXO_RIDE_DATA;
using TRX::Online::TRXO_RIDE_REF;
using TRX::Online::TRXOErrors;
using ZT::Cloud::API::ztCloud;

// Publishes rides through BuildRide and checks the whole chain: the cash check, the save, the
// spending of the reserved cash, and the counting and posting to the boards. The cash check comes
// before any request, and a failed save stops the chain with the ride and the reservation as they
// were. The ride's listed flag remembers that it was counted, so later publishes just post its
// value. The ride object is shared with the client and is changed in place, which lets one test
// publish it several times. The score tests at the end need no backend.
class PublishingTest : public RidesFixture {
 protected:
  // The draft text is filled in so that a test can see whether it was cleared after a success or
  // kept after a failure.
  static RideData NewRide(const std::string& name, int32_t value = 50000) {
    auto ride = std::make_shared<TRXO_RIDE_DATA>();
    ride->name = name;
    ride->contentTags = {"forest", "night"};
    ride->rideValue = value;
    ride->jsonDataDraft = R"({"draft":true})";
    return ride;
  }
  // The callback answers before all board posts and counts are done. Settle lets these finish, and
  // without it the checks of boards and logs could run too early.
  Outcome<RideData> Publish(const RideData& ride, const std::string& json = R"({"pieces":[1,2,3]})") {
    auto outcome = Await([&](auto ok, auto failed) { TRXO::BuildRide(ride, json, ok, failed); });
    Settle();
    return outcome;
  }
  // Returns nothing because ASSERT_TRUE leaves the function with a plain return, which would not
  // compile in a function with a result.
  void NamePark(const std::string& name) {
    auto done = AwaitDone([&](auto ok, auto failed) { TRXO::UpdateParkName(name, ok, failed); });
    ASSERT_TRUE(done.succeeded);
  }
  std::vector<engine::Json> Posts(const std::string& board) {
    std::vector<engine::Json> posts;
    for (const auto& request : Sent("postScoreToLeaderboard"))
      if (request.value("leaderboardId", "") == board) posts.push_back(request);
    return posts;
  }
  // Builds the text a ride's board entry must hold: id, name and tags, without the ride's
  // contents. Call it after publishing, since the id of a new ride comes from the save.
  static std::string ReferenceOf(const RideData& ride) {
    TRXO_RIDE_REF ref;
    ref.rideDataId = ride->rideDataId;
    ref.name = ride->name;
    ref.contentTags = ride->contentTags;
    return ref.ExportJson();
  }
};

TEST_F(PublishingTest, AFirstListingCountsTheRideAndEntersItAndItsParkInTheLists) {
  SignIn();
  NamePark("Fun Park");
  TRXO::ReserveCash(300);
  auto ride = NewRide("Big Loop");
  // Signing in, naming the park and reserving cash come first, so the log below holds the traffic
  // of the publish alone.
  Requests().Clear();

  auto published = Publish(ride);
  ASSERT_TRUE(published.value.has_value()) << published.error->error;
  // The answer is the very object passed in, so a caller's own pointer shows the new data too.
  EXPECT_EQ(published.value->get(), ride.get());
  EXPECT_EQ(ride->jsonData, R"({"pieces":[1,2,3]})");
  EXPECT_EQ(ride->jsonDataDraft, "");
  EXPECT_GT(ride->buildTimestamp, 0);
  EXPECT_TRUE(ride->listed);
  const std::string me = ztCloud::CloudUserId();

  // The cash reserved for the parts is spent, here and on the backend.
  EXPECT_EQ(TRXO::cashAmount(), 4700);
  EXPECT_EQ(TRXO::cashReservation(), 0);
  EXPECT_EQ(ScriptCalls("trxConsumeVC"), std::vector<engine::Json>{engine::Json({{"cash", 300}})});
  EXPECT_EQ(BalanceOf(me, "cash"), 4700);

  // Counted once, with the same creation number on both boards.
  EXPECT_EQ(GlobalStat("trxRidesCreated"), 1);
  EXPECT_EQ(UserStat(me, "ridesCreated"), 1);
  const auto fresh = Board("trxRidesNew");
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].score, 1);
  EXPECT_EQ(fresh[0].data, ReferenceOf(ride));
  const auto parks = Board("parkNew");
  ASSERT_EQ(parks.size(), 1u);
  EXPECT_EQ(parks[0].score, 1);
  // The entry is compared as text, which also fixes the order of its keys. Numbers the park does
  // not know yet are -1, not 0.
  EXPECT_EQ(parks[0].data, R"({"parkName":"Fun Park","userId":")" + me +
                               R"(","userData":"","stats_views":-1,"stats_likes":-1,"stats_followers":-1,)"
                               R"("stats_score":-1,"stats_rank":-1})");
  const auto valued = Board("trxRidesValue");
  ASSERT_EQ(valued.size(), 1u);
  EXPECT_EQ(valued[0].score, 50000);
  EXPECT_EQ(valued[0].data, ReferenceOf(ride));

  // One view, posted in the order the script takes its parameters.
  const auto views = ScriptCalls("trxRegisterRTStats");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].dump(), R"({"rideDataId":")" + ride->rideDataId + R"(","view":1,"viewFav":0,"fav":0})");
  const auto stats = EntitiesOfType("trxRTStats");
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0].ownerId, me);
  EXPECT_EQ(engine::Json::parse(stats[0].data)["viewsTotal"], 1);

  // The value is posted right after the increment, without waiting for it.
  std::vector<std::string> order;
  for (const auto& entry : Requests().entries())
    if (entry.operation == "incrementGlobalStats" || entry.operation == "postScoreToLeaderboard")
      order.push_back(entry.operation == "incrementGlobalStats" ? "count" : entry.request.value("leaderboardId", ""));
  EXPECT_EQ(order, (std::vector<std::string>{"count", "trxRidesValue", "trxRidesNew", "parkNew"}));
  EXPECT_EQ(HappyTime::count(), 1);
}

TEST_F(PublishingTest, LaterPublishesPostOnlyTheValue) {
  auto ride = NewRide("Big Loop");
  ASSERT_TRUE(Publish(ride).value.has_value());
  // Removes the first publish from the log, so every request found below belongs to the second.
  Requests().Clear();
  // Lower than the 50000 posted before: the current value is sent even when it has dropped.
  ride->rideValue = 800;
  ASSERT_TRUE(Publish(ride, R"({"pieces":[4]})").value.has_value());
  EXPECT_EQ(Requests().Count("incrementGlobalStats"), 0);
  EXPECT_EQ(Requests().Count("incrementUserStats"), 0);
  EXPECT_TRUE(ScriptCalls("trxRegisterRTStats").empty());
  const auto posts = Sent("postScoreToLeaderboard");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["leaderboardId"], "trxRidesValue");
  EXPECT_EQ(posts[0]["score"], 800);
  EXPECT_EQ(GlobalStat("trxRidesCreated"), 1);
}

TEST_F(PublishingTest, AnUnlistableRideIsSavedButPostsNothing) {
  auto ride = NewRide("Private Loop");
  ride->allowListing = false;
  ASSERT_TRUE(Publish(ride).value.has_value());
  // The flag stays false because the ride has not entered the lists, which is what makes the later
  // publish count it as new.
  EXPECT_FALSE(ride->listed);
  EXPECT_EQ(StoredRide(ride->rideDataId).jsonData, R"({"pieces":[1,2,3]})");
  EXPECT_TRUE(Sent("postScoreToLeaderboard").empty());
  EXPECT_TRUE(Sent("incrementGlobalStats").empty());
  EXPECT_TRUE(ScriptCalls("trxRegisterRTStats").empty());

  // Made listable later, it enters the lists then.
  ride->allowListing = true;
  ASSERT_TRUE(Publish(ride).value.has_value());
  EXPECT_TRUE(ride->listed);
  EXPECT_EQ(GlobalStat("trxRidesCreated"), 1);
}

TEST_F(PublishingTest, ARideListedOnceIsNeverCountedAsNewAgain) {
  auto ride = NewRide("Loop");
  ASSERT_TRUE(Publish(ride).value.has_value());
  ride->allowListing = false;
  ASSERT_TRUE(Publish(ride).value.has_value());
  // Forbidding the listing does not reset the flag, in memory or in the store. If it did, allowing
  // it again would raise the global count to 2 and post the ride as new a second time.
  EXPECT_TRUE(ride->listed);
  EXPECT_TRUE(StoredRide(ride->rideDataId).listed);
  ride->allowListing = true;
  Requests().Clear();
  ASSERT_TRUE(Publish(ride).value.has_value());
  EXPECT_EQ(Requests().Count("incrementGlobalStats"), 0);
  EXPECT_EQ(GlobalStat("trxRidesCreated"), 1);
  EXPECT_EQ(Board("trxRidesNew").size(), 1u);
}

TEST_F(PublishingTest, PublishingNeedsTheAvailableCashNotToBeNegative) {
  SignIn();
  // 5000 - 5001 leaves -1 available, one below the limit.
  TRXO::ReserveCash(5001);
  auto ride = NewRide("Too Dear");
  Requests().Clear();
  auto refused = Publish(ride);
  ASSERT_TRUE(refused.error.has_value());
  EXPECT_EQ(refused.error->errorCode, 100000000);
  EXPECT_EQ(refused.error->error, "Insuffucient Currency");
  // The refusal is made on the device before anything is sent, and the ride, its draft and the
  // reservation are all left alone.
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(ride->jsonData, "");
  EXPECT_EQ(ride->jsonDataDraft, R"({"draft":true})");
  EXPECT_EQ(TRXO::cashReservation(), 5001);

  // A negative amount gives part of the reservation back: 5001 - 1 = 5000. Exactly 0 available is
  // enough, and publishing then spends the whole balance.
  TRXO::ReserveCash(-1);  // available: exactly 0
  auto published = Publish(ride);
  ASSERT_TRUE(published.value.has_value());
  EXPECT_EQ(TRXO::cashAmount(), 0);
  EXPECT_EQ(BalanceOf(ztCloud::CloudUserId(), "cash"), 0);
}

TEST_F(PublishingTest, WithoutAReservationNothingIsSpent) {
  auto ride = NewRide("Free Loop");
  ASSERT_TRUE(Publish(ride).value.has_value());
  // A reservation of 0 sends no spending call at all, rather than one with an amount of 0.
  EXPECT_TRUE(ScriptCalls("trxConsumeVC").empty());
  EXPECT_EQ(TRXO::cashAmount(), 5000);
}

TEST_F(PublishingTest, OnlyRealRidesSignalAHappyMoment) {
  // The tutorial's name is matched without regard to case, and an empty name is left out as well.
  // Publishing itself succeeds for all three.
  for (const char* name : {"Tutorial", "TUTORIAL", ""}) {
    auto ride = NewRide(name);
    ASSERT_TRUE(Publish(ride).value.has_value()) << name;
  }
  EXPECT_EQ(HappyTime::count(), 0);
  // The name must match as a whole; a ride whose name merely begins with the word still counts.
  ASSERT_TRUE(Publish(NewRide("Tutorial 2")).value.has_value());
  EXPECT_EQ(HappyTime::count(), 1);
}

TEST_F(PublishingTest, AFailedSaveLeavesTheRideAndTheReservationAsTheyWere) {
  SignIn();
  TRXO::ReserveCash(250);
  auto ride = NewRide("Loop");
  // The old timestamp and data are values that publishing would overwrite, so finding them again
  // proves that they were restored or not yet touched.
  ride->buildTimestamp = 42;
  ride->jsonData = R"({"old":true})";
  Backend().FailOperation("createEntity", 90601, "store down", 1);
  auto failed = Publish(ride);
  ASSERT_TRUE(failed.error.has_value());
  EXPECT_EQ(failed.error->errorCode, 90601);
  // The error text is the backend's reply as JSON, while the code is also given as a number of its
  // own.
  EXPECT_EQ(engine::Json::parse(failed.error->error)["status_message"], "store down");
  EXPECT_EQ(ride->buildTimestamp, 42);
  EXPECT_EQ(ride->jsonData, R"({"old":true})");
  EXPECT_EQ(ride->jsonDataDraft, R"({"draft":true})");
  EXPECT_EQ(TRXO::cashReservation(), 250);
  EXPECT_EQ(TRXO::cashAmount(), 5000);
  EXPECT_TRUE(ScriptCalls("trxConsumeVC").empty());
}

TEST_F(PublishingTest, PublishingACachedDraftClearsItFromTheDevice) {
  auto ride = NewRide("Offline First");
  TRXO::CacheLocalDraftRideData(ride);
  // The temporary id has to be remembered now, because saving gives the ride a new one. The cached
  // draft is filed under the old id and must be removed by it.
  const std::string temp = ride->rideDataId;
  ASSERT_TRUE(TRXO::IsDraftRideCached(temp));
  ASSERT_TRUE(Publish(ride).value.has_value());
  EXPECT_NE(ride->rideDataId, temp);
  EXPECT_FALSE(TRXO::IsDraftRideCached(temp));
  EXPECT_TRUE(TRXO::GetCachedDraftList()->rides.empty());
}

// From 100 views on, a ride with favourites scores value * 5 * favourites / (views - favourite
// views): 50000 * 5 * 10 / 200 = 12500. The divisor is at least 1, so 100 of 100 or 150 of 100
// both give 2500000. Below 100 views the favourites are ignored and the score is value / 200, so
// 99 views and 100000 give 500. No views give 0. Results are limited to the 32-bit range, and the
// default name, in any case of letters, halves the score after that limit.
TEST(RideScoreTest, TheScoreFollowsTheCommittedCounters) {
  struct Case {
    const char* what;
    int64_t views, viewsFavs, favs;
    int32_t value;
    const char* name;
    int32_t score;
  };
  const Case cases[] = {
      {"many views with favourites", 200, 0, 10, 50000, "Loop", 12500},
      {"the default name halves it", 200, 0, 10, 50000, "My Roller Coaster", 6250},
      {"many views, no favourites", 200, 0, 0, 50000, "Loop", 125},
      {"few views", 50, 0, 0, 50000, "Loop", 250},
      {"99 views", 99, 0, 7, 100000, "Loop", 500},
      {"no views", 0, 0, 10, 50000, "my roller coaster", 0},
      {"every view from favourites", 100, 100, 10, 50000, "Loop", 2500000},
      {"more favourite views than views", 100, 150, 10, 50000, "Loop", 2500000},
      {"a huge value", 100, 99, 1000, std::numeric_limits<int32_t>::max(), "Loop", std::numeric_limits<int32_t>::max()},
      {"a huge value, default name", 100, 99, 1000, std::numeric_limits<int32_t>::max(), "MY ROLLER COASTER",
       std::numeric_limits<int32_t>::max() / 2},
      {"a negative value", 100, 99, 1000, -std::numeric_limits<int32_t>::max(), "Loop",
       std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : cases) {
    TRXO_RIDE_DATA ride;
    ride.commitedViewsTotal = c.views;
    ride.commitedViewsFavs = c.viewsFavs;
    ride.commitedFavs = c.favs;
    ride.rideValue = c.value;
    ride.name = c.name;
    EXPECT_EQ(TRXO::CalcRideScore(ride), c.score) << c.what;
  }
}

TEST(RideScoreTest, CommittingCopiesTheLiveCountersAndScoresTheRide) {
  TRXO_RIDE_REF ref;
  TRXO::CommitRideStats(ref);  // no ride: nothing
  ref.data = std::make_shared<TRXO_RIDE_DATA>();
  ref.data->rideValue = 50000;
  ref.data->name = "Loop";
  ref.stats = std::make_shared<TRX::Online::TRXO_REALTIME_STATS>();
  // Live counters are floating point and the committed ones whole numbers; the fraction is cut
  // off, so 200.9 becomes 200 and not 201.
  ref.stats->viewsTotal = 200.9;
  ref.stats->viewsFav = 0;
  ref.stats->favs = 10.5;
  TRXO::CommitRideStats(ref);
  EXPECT_EQ(ref.data->commitedViewsTotal, 200);
  EXPECT_EQ(ref.data->commitedFavs, 10);
  EXPECT_EQ(ref.data->rideScore, 12500);

  // Without live counters the committed ones are kept and the score is still worked out anew. With
  // 50 views it is 50000 / 200 = 250, and the 10 favourites committed earlier play no part.
  ref.stats.reset();
  ref.data->commitedViewsTotal = 50;
  TRXO::CommitRideStats(ref);
  EXPECT_EQ(ref.data->rideScore, 250);
}

}  // namespace
}  // namespace kivra::test
