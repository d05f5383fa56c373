// The rides service's server scripts: spending currency and counting a ride's views and likes.

#include <gtest/gtest.h>

#include "../ServiceFixture.h"
#include "services/backend/BackendStores.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/scripts/RideScripts.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using engine::Json;

class RideScriptsTest : public ServiceFixture {
 protected:
  void SetUp() override {
    // The service stays as the base constructor opened it, so both profiles start with 5000 cash
    // and 5 diamonds, the figures the tests below count from.
    services::backend::RideScripts::Register(service_);
    me_ = SignInAnonymous("device-me");
    other_ = SignInAnonymous("device-other");
  }

  Json Run(const std::string& script, const Json& params, const SignedIn& who) {
    return Ok("runScript", {{"scriptName", script}, {"scriptData", params}}, who.sessionId)["response"];
  }
  int Refuse(const std::string& script, const Json& params, const SignedIn& who) {
    return Refused("runScript", {{"scriptName", script}, {"scriptData", params}}, who.sessionId);
  }
  // Reads the stored balance rather than the script's answer, so a test can check that the two
  // agree. A result of -1 means the lambda did not run.
  int64_t Balance(const SignedIn& who, const std::string& currency) {
    int64_t balance = -1;
    service_.Transact([&](services::backend::BackendStores& stores, int64_t) {
      balance = stores.profiles.Balance(who.profileId, currency);
    });
    return balance;
  }
  std::string CreateRide(const SignedIn& owner) {
    return Ok("createEntity", {{"entityType", "trxRide"}, {"data", {{"name", "Loop"}}}}, owner.sessionId)["entityId"];
  }
  // A counter record carries its ride's id as its indexed id, so filtering on that field finds it
  // without knowing the record's own id. The limit of 10 lets a wrongly created second record show
  // up in the size.
  std::vector<services::backend::EntityRecord> StatsOf(const std::string& rideId) {
    std::vector<services::backend::EntityRecord> found;
    service_.Transact([&](services::backend::BackendStores& stores, int64_t) {
      found = stores.entities.List({{services::backend::EntityStore::Field::IndexedId, rideId}}, {}, 10);
    });
    return found;
  }

  SignedIn me_, other_;
};

TEST_F(RideScriptsTest, ConsumeTakesFromTheCallersOwnBalance) {
  EXPECT_EQ(Run("trxConsumeVC", {{"cash", 300}}, me_), Json({{"currency", "cash"}, {"balance", 4700}}));
  // Spending the whole balance is allowed: 5 - 5 leaves 0.
  EXPECT_EQ(Run("trxConsumeVC", {{"diamonds", 5}}, me_)["balance"], 0);
  EXPECT_EQ(Balance(me_, "cash"), 4700);
  EXPECT_EQ(Balance(other_, "cash"), 5000);
  EXPECT_EQ(Balance(other_, "diamonds"), 5);
}

TEST_F(RideScriptsTest, ConsumeRefusesAnythingButOneWholeAmountWithinTheBalance) {
  struct Case {
    const char* what;
    Json params;
    int code;
  };
  // Malformed amounts answer kInvalidParameter, and the text "300" is not converted to a number.
  // 5001 is well formed but one above the starting 5000, so it gets as far as the balance check
  // and its different code.
  const Case cases[] = {
      {"negative", {{"cash", -5}}, codes::kInvalidParameter},
      {"zero", {{"cash", 0}}, codes::kInvalidParameter},
      {"fraction", {{"cash", 2.5}}, codes::kInvalidParameter},
      {"text", {{"cash", "300"}}, codes::kInvalidParameter},
      {"no currency", Json::object(), codes::kInvalidParameter},
      {"both currencies", {{"cash", 1}, {"diamonds", 1}}, codes::kInvalidParameter},
      {"over the balance", {{"cash", 5001}}, codes::kInsufficientCurrency},
  };
  for (const Case& c : cases) EXPECT_EQ(Refuse("trxConsumeVC", c.params, me_), c.code) << c.what;
  EXPECT_EQ(Balance(me_, "cash"), 5000);
}

TEST_F(RideScriptsTest, ViewsAndLikesAddUpInACounterRecordOwnedByTheRidesOwner) {
  // The ride belongs to other_ while me_ sends the first posts, so the owner check below can tell
  // the ride's owner from the first viewer.
  const std::string ride = CreateRide(other_);
  EXPECT_EQ(Run("trxRegisterRTStats", {{"rideDataId", ride}, {"view", 1}, {"viewFav", 0}, {"fav", 0}}, me_),
            Json({{"rideDataId", ride}, {"viewsTotal", 1}, {"viewsFav", 0}, {"favs", 0}}));
  Run("trxRegisterRTStats", {{"rideDataId", ride}, {"view", 1}, {"viewFav", 1}, {"fav", 1}}, me_);
  // Views, views from favourites and likes go from 1, 0, 0 to 2, 1, 1 with the second post. This
  // one takes back the like and leaves 2, 1, 0, and shows that the owner may post to their own
  // ride too.
  auto counters = Run("trxRegisterRTStats", {{"rideDataId", ride}, {"view", 0}, {"viewFav", 0}, {"fav", -1}}, other_);
  EXPECT_EQ(counters["viewsTotal"], 2);
  EXPECT_EQ(counters["viewsFav"], 1);
  EXPECT_EQ(counters["favs"], 0);

  auto stats = StatsOf(ride);
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0].entityType, "trxRTStats");
  EXPECT_EQ(stats[0].ownerId, other_.profileId);
  EXPECT_EQ(Json::parse(stats[0].data), Json({{"rideDataId", ride}, {"viewsTotal", 2}, {"viewsFav", 1}, {"favs", 0}}));
  // The owner's own list of entities finds it.
  auto list = Ok("getEntityList", {{"where", {{"ownerId", other_.profileId}}}, {"maxReturn", 10}}, other_.sessionId);
  // The two are the ride and its counter record.
  EXPECT_EQ(list["entityListCount"], 2);
}

TEST_F(RideScriptsTest, CountersNeverFallBelowZero) {
  const std::string ride = CreateRide(other_);
  // The first post for this ride is an unlike, so 0 - 1 would give -1; the counter is held at 0
  // and the call still succeeds.
  auto counters = Run("trxRegisterRTStats", {{"rideDataId", ride}, {"fav", -1}}, me_);
  EXPECT_EQ(counters["viewsTotal"], 0);
  EXPECT_EQ(counters["favs"], 0);
}

TEST_F(RideScriptsTest, ViewsOnlyEverGoUpByOneAndAViewFromFavouritesIsAlsoAView) {
  const std::string ride = CreateRide(other_);
  // A missing view counts as no view, so viewFav 1 is refused both without the member and with
  // view 0. Only fav may go down, because a like can be withdrawn.
  for (const Json& params :
       {Json{{"view", -1}}, Json{{"viewFav", -1}}, Json{{"viewFav", 1}}, Json{{"view", 0}, {"viewFav", 1}}}) {
    Json forged = params;
    forged["rideDataId"] = ride;
    EXPECT_EQ(Refuse("trxRegisterRTStats", forged, me_), codes::kInvalidParameter) << params.dump();
  }
  // A refused post must not leave even an empty counter record behind.
  EXPECT_TRUE(StatsOf(ride).empty());
}

TEST_F(RideScriptsTest, CounterPostsRefuseLargeIncrementsAndUnknownRides) {
  const std::string ride = CreateRide(other_);
  // 2 and -2 are the first whole steps outside what any of the three members takes, so these catch
  // a limit that is off by one.
  for (const char* member : {"view", "viewFav", "fav"}) {
    EXPECT_EQ(Refuse("trxRegisterRTStats", {{"rideDataId", ride}, {member, 2}}, me_), codes::kInvalidParameter)
        << member;
    EXPECT_EQ(Refuse("trxRegisterRTStats", {{"rideDataId", ride}, {member, -2}}, me_), codes::kInvalidParameter)
        << member;
  }
  EXPECT_EQ(Refuse("trxRegisterRTStats", {{"rideDataId", "no-such-ride"}, {"view", 1}}, me_), codes::kEntityNotFound);
  // Another kind of entity is not a ride.
  const std::string notARide =
      Ok("createEntity", {{"entityType", "trxNote"}, {"data", Json::object()}}, other_.sessionId)["entityId"];
  // The entity exists, yet the answer is the same as for an unknown id.
  EXPECT_EQ(Refuse("trxRegisterRTStats", {{"rideDataId", notARide}, {"view", 1}}, me_), codes::kEntityNotFound);
  // Leaving the ride id out is a malformed request, not an unknown ride, hence the other code.
  EXPECT_EQ(Refuse("trxRegisterRTStats", {{"view", 1}}, me_), codes::kInvalidParameter);
  EXPECT_TRUE(StatsOf(ride).empty());
}

TEST_F(RideScriptsTest, ACorruptCounterRecordCountsFromZero) {
  const std::string ride = CreateRide(other_);
  // Planted through the store, since the script would not write such values itself. The text
  // "lots" reads as 0 and the new view makes it 1, while the -7 comes back as 0.
  service_.Transact([&](services::backend::BackendStores& stores, int64_t now) {
    stores.entities.Create("trxRTStats", ride, other_.profileId, R"({"viewsTotal":"lots","favs":-7})", now);
  });
  auto counters = Run("trxRegisterRTStats", {{"rideDataId", ride}, {"view", 1}}, me_);
  EXPECT_EQ(counters["viewsTotal"], 1);
  EXPECT_EQ(counters["favs"], 0);
  // The damaged record is repaired in place; a second one beside it would split the ride's counts.
  EXPECT_EQ(StatsOf(ride).size(), 1u);
}

}  // namespace
}  // namespace kivra::test
