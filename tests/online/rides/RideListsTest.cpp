// The rides service's ride lists: the four ride boards, the user's own rides (with cached
// drafts), a park's rides, the rides with their live counters, featured rides, icons and the
// bad-word filter.

#include <gtest/gtest.h>

#include "RidesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Sprite.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/FeaturedChannels.h"
#include "online/rides/TRXOErrors.h"
#include "online/wordfilter/BadWordManager.h"

namespace kivra::test {
namespace {

using engine::Json;
using TRX::Online::Answer;
using TRX::Online::Failed;
using TRX::Online::TRXO;
using TRX::Online::TRXO_RIDE_LIST;

// Adds to the fixture a way to run a list operation to its answer and a builder for the data
// stored with a board entry.
class RideListsTest : public RidesFixture {
 protected:
  // Takes a plain function pointer, which fits the operations whose only arguments are the two
  // callbacks. Those that need a park or a flag are wrapped in a lambda at the call instead.
  Outcome<TRXO_RIDE_LIST> List(void (*op)(Answer<TRXO_RIDE_LIST>, Failed)) {
    return AwaitValue<TRXO_RIDE_LIST>([op](auto ok, auto failed) { op(ok, failed); });
  }
  // Holds only what describes the ride. The score is passed to the seed separately, and the rank
  // comes from the place on the board.
  static Json Entry(const std::string& id, const std::string& name, Json tags = Json::array()) {
    return Json{{"rideDataId", id}, {"name", name}, {"contentTags", tags}};
  }
};

TEST_F(RideListsTest, EachRideBoardListsItsEntriesWithItsOwnListingField) {
  const std::string a = OtherUser("A"), b = OtherUser("B");
  // All four boards get the same two entries, so differences between the answers can come only
  // from the operation called.
  for (const char* board : {"trxTopRides", "trxRidesNew", "trxRidesValue", "trxMostViewed"}) {
    Seed().LeaderboardEntry(board, a, 300, Entry("r1", "First", {"woodie"}));
    Seed().LeaderboardEntry(board, b, 5'000'000'000LL, Entry("r2", "Second"));
  }
  // The flags say which listing field should carry the board's score. The row for new rides has
  // none set, since there the score must not appear in any of the three.
  struct Case {
    void (*op)(Answer<TRXO_RIDE_LIST>, Failed);
    int score, value, views;
  } cases[] = {{&TRXO::GetRidesTop, 1, 0, 0},
               {&TRXO::GetRidesNew, 0, 0, 0},
               {&TRXO::GetRidesMostValuable, 0, 1, 0},
               {&TRXO::GetRidesMostViewed, 0, 0, 1}};
  for (const Case& c : cases) {
    auto list = List(c.op);
    ASSERT_TRUE(list.value.has_value());
    ASSERT_EQ(list.value->rides.size(), 2u);
    // Second leads although it was added last, because its score of 5000000000 beats 300. The
    // order therefore rests on the full score, not on the narrowed one.
    const auto& top = *list.value->rides[0];
    EXPECT_EQ(top.name, "Second");
    EXPECT_EQ(top.listingData->rank, 1);
    // The score beyond 32 bits is narrowed as the client's integers narrow it.
    const int32_t narrowed = static_cast<int32_t>(5'000'000'000LL - (1LL << 32));
    // 5000000000 less 2^32, which is 4294967296, leaves 705032704. This differs from the clamping
    // used when a record is read from JSON.
    EXPECT_EQ(top.listingData->score, c.score ? narrowed : 0);
    EXPECT_EQ(top.listingData->value, c.value ? narrowed : 0);
    EXPECT_EQ(top.listingData->views, c.views ? narrowed : 0);
    const auto& second = *list.value->rides[1];
    EXPECT_EQ(second.rideDataId, "r1");
    EXPECT_EQ(second.contentTags, (std::vector<std::string>{"woodie"}));
    EXPECT_EQ(second.listingData->rank, 2);
  }
  // The page asked for is 0 to 100.
  const auto pages = Sent("getGlobalLeaderboardPage");
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages[0]["startIndex"], 0);
  EXPECT_EQ(pages[0]["endIndex"], 100);
}

TEST_F(RideListsTest, AnEmptyBoardIsAnEmptyListAndABadEntryIsSkipped) {
  // Nothing has been seeded yet, so this must be a success with no rides, not a failure.
  auto empty = List(&TRXO::GetRidesTop);
  ASSERT_TRUE(empty.value.has_value());
  EXPECT_TRUE(empty.value->rides.empty());

  const std::string a = OtherUser("A"), b = OtherUser("B"), c = OtherUser("C");
  Seed().LeaderboardEntry("trxTopRides", a, 30, Json{{"name", 42}});                 // not a ride reference
  Seed().LeaderboardEntry("trxTopRides", b, 20, Json{{"rideDataId", "r-b"}});        // keys missing: defaults
  Seed().LeaderboardEntry("trxTopRides", c, 10, Json{{"contentTags", {{"x", 1}}}});  // tags not texts
  const std::string d = OtherUser("D");
  // An entry carrying a ride record of its own: the record is not taken from the board.
  Seed().LeaderboardEntry("trxTopRides", d, 5,
                          Json{{"rideDataId", "r-d"}, {"data", {{"rideDataId", "r-d"}, {"jsonData", "{\"fake\":1}"}}}});
  // Of the four entries, the first and third do not read as ride references and are left out,
  // which leaves r-b and r-d. One bad entry does not fail the board.
  auto list = List(&TRXO::GetRidesTop);
  ASSERT_TRUE(list.value.has_value());
  ASSERT_EQ(list.value->rides.size(), 2u);
  EXPECT_EQ(list.value->rides[0]->rideDataId, "r-b");
  EXPECT_FALSE(list.value->rides[1]->data);
  EXPECT_EQ(list.value->rides[0]->name, "");
  // The skipped entry above r-b still counts as first place, so the rank stays that of the board
  // and is not the position in the list.
  EXPECT_EQ(list.value->rides[0]->listingData->rank, 2);
  EXPECT_TRUE(h_.log().Contains("A ride board entry does not read"));
}

// The same entry is fetched twice, before and after a filter joins the scene. The masking is done
// on the way to the caller, so the stored name need not change.
TEST_F(RideListsTest, NamesPassTheBadWordFilterWhenTheSceneHasOne) {
  const std::string a = OtherUser("A");
  Seed().LeaderboardEntry("trxTopRides", a, 30, Entry("r1", "crap loop"));
  EXPECT_EQ(List(&TRXO::GetRidesTop).value->rides[0]->name, "crap loop");
  // Having the component in the scene is enough, as no other call is made to turn it on. Its
  // four-letter match is replaced by four asterisks.
  engine::GameObject::Create("Filter")->AddComponent<TRX::Online::BadWordManager>();
  EXPECT_EQ(List(&TRXO::GetRidesTop).value->rides[0]->name, "**** loop");
}

TEST_F(RideListsTest, OwnRidesCarryTheirRecordsAndTheDraftsCachedOnTheDevice) {
  // The user id read on the next line is that of the signed-in user, so this has to come first.
  SignIn();
  const std::string me = ZT::Cloud::API::ztCloud::CloudUserId();
  const std::string built = SeedRide(me, {{"name", "Built"}, {"jsonData", "{}"}, {"listed", true}});
  auto draft = std::make_shared<TRX::Online::TRXO_RIDE_DATA>();
  draft->name = "Offline draft";
  // This ride exists only in the device's cache, so it can reach a list only through the merge
  // asked for below.
  TRXO::CacheLocalDraftRideData(draft);

  // With false the cached draft stays out, and only the backend's ride is listed.
  auto plain = AwaitValue<TRXO_RIDE_LIST>([](auto ok, auto failed) { TRXO::GetRidesUserOwned(false, ok, failed); });
  ASSERT_EQ(plain.value->rides.size(), 1u);
  const auto& ref = *plain.value->rides[0];
  EXPECT_EQ(ref.rideDataId, built);
  ASSERT_TRUE(ref.data);
  // The seeded data names neither id, owner nor version, so all three checked here must come from
  // the entity that holds the ride.
  EXPECT_EQ(ref.data->rideDataId, built);
  EXPECT_EQ(ref.data->owner, me);
  EXPECT_EQ(ref.data->savedVersion, 1);

  auto merged = AwaitValue<TRXO_RIDE_LIST>([](auto ok, auto failed) { TRXO::GetRidesUserOwned(true, ok, failed); });
  ASSERT_EQ(merged.value->rides.size(), 2u);
  // Cached drafts are placed ahead of the rides from the backend.
  EXPECT_EQ(merged.value->rides[0]->name, "Offline draft");
  EXPECT_TRUE(TRXO::IsRideInList(*merged.value, built));
  EXPECT_FALSE(TRXO::IsRideInList(*merged.value, "nope"));
}

// Five rides are stored and two may be shown. One has only a draft, one has listing turned off
// although it is marked listed, and one is named tutorial in mixed case. "Tutorial two" stays, so
// the name is compared whole and without regard to case.
TEST_F(RideListsTest, AParkShowsOnlyItsListedPublishedRidesAndNeverTheirDrafts) {
  const std::string park = OtherUser("Their Park");
  SeedRide(park, {{"name", "Shown"}, {"jsonData", "{}"}, {"jsonDataDraft", "{\"wip\":1}"}, {"listed", true}});
  SeedRide(park, {{"name", "Only a draft"}, {"jsonDataDraft", "{}"}});
  SeedRide(park, {{"name", "Private"}, {"jsonData", "{}"}, {"allowListing", false}, {"listed", true}});
  SeedRide(park, {{"name", "TuToRiAl"}, {"jsonData", "{}"}, {"listed", true}});
  SeedRide(park, {{"name", "Tutorial two"}, {"jsonData", "{}"}, {"listed", true}});
  auto list = AwaitValue<TRXO_RIDE_LIST>([&](auto ok, auto failed) { TRXO::GetRidesByPark(park, ok, failed); });
  ASSERT_TRUE(list.value.has_value());
  ASSERT_EQ(list.value->rides.size(), 2u);
  EXPECT_EQ(list.value->rides[0]->name, "Shown");
  // The stored ride does have a draft, which must be blanked before another player receives it.
  EXPECT_EQ(list.value->rides[0]->data->jsonDataDraft, "");
  EXPECT_EQ(list.value->rides[0]->data->owner, park);
  EXPECT_EQ(list.value->rides[1]->name, "Tutorial two");
}

TEST_F(RideListsTest, OwnRidesWithStatsPairEachRideWithItsLaterCounters) {
  SignIn();
  const std::string me = ZT::Cloud::API::ztCloud::CloudUserId();
  const std::string counted = SeedRide(me, {{"name", "Counted"}, {"jsonData", "{}"}});
  const std::string quiet = SeedRide(me, {{"name", "Quiet"}, {"jsonData", "{}"}});
  // Two sets of counters name the same ride, and the later one wins: 7 views, not 3. The set for
  // an unknown ride and the entity of another type must neither fail the call nor add a ride to
  // the list.
  Seed().Entity(me, "trxRTStats", {{"rideDataId", counted}, {"viewsTotal", 3}, {"favs", 1}}, counted);
  Seed().Entity(me, "trxRTStats", {{"rideDataId", counted}, {"viewsTotal", 7}, {"favs", 2}}, counted);
  Seed().Entity(me, "trxRTStats", {{"viewsTotal", 9}}, "no-such-ride");
  Seed().Entity(me, "trxNote", {{"text", "ignored"}});
  auto list = AwaitValue<TRXO_RIDE_LIST>([](auto ok, auto failed) { TRXO::GetRidesUserOwnedWithStats(ok, failed); });
  ASSERT_TRUE(list.value.has_value());
  ASSERT_EQ(list.value->rides.size(), 2u);
  ASSERT_TRUE(list.value->rides[0]->stats);
  EXPECT_EQ(list.value->rides[0]->stats->viewsTotal, 7.0);
  EXPECT_EQ(list.value->rides[1]->rideDataId, quiet);
  // A ride without counters is still listed, with its stats left null.
  EXPECT_FALSE(list.value->rides[1]->stats);
  EXPECT_EQ(Sent("getEntityList").back()["maxReturn"], 200);
}

// The middle channel is not a builder channel, so it is passed over and the second answer is
// ride-2.
TEST_F(RideListsTest, FeaturedRidesComeFromTheCataloguesBuilderChannelsAtOnce) {
  TRX::Online::FeaturedChannels::Set({{true, "ride-1", "Coaster One", "woodie"},
                                      {false, "", "A video channel", "video"},
                                      {true, "ride-2", "Coaster Two", "steel"}});
  std::optional<TRXO_RIDE_LIST> answered;
  // The callback runs before the call returns, which is why no frames are stepped here. No failure
  // callback is needed, as nothing is asked of the backend.
  TRXO::GetRidesFeatured([&](const TRXO_RIDE_LIST& list) { answered = list; });
  ASSERT_TRUE(answered.has_value());
  ASSERT_EQ(answered->rides.size(), 2u);
  EXPECT_EQ(answered->rides[1]->name, "Coaster Two");
  EXPECT_EQ(answered->rides[1]->rideDataId, "ride-2");
  EXPECT_EQ(answered->rides[1]->contentTags, (std::vector<std::string>{"steel"}));
  EXPECT_EQ(Requests().entries().size(), 0u);
}

TEST_F(RideListsTest, TheIconIsTheFirstTagsChannelSpriteOrTheDefault) {
  TRX::Online::TRXO_RIDE_REF ride;
  engine::Sprite* found = nullptr;
  std::optional<TRX::Online::TRXO_ERROR> error;
  auto ok = [&](engine::Sprite* const& sprite) { found = sprite; };
  auto failed = [&](const TRX::Online::TRXO_ERROR& e) { error = e; };
  // A ride without tags gets the default sprite. Here too the callbacks run within the call, so
  // each result can be checked on the next line.
  TRXO::GetRideIcon(ride, ok, failed);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->resourceName(), "channels/rollercoaster1");
  ride.contentTags = {"woodie", "steel"};
  // Only the first tag chooses the sprite, and steel has no effect.
  TRXO::GetRideIcon(ride, ok, failed);
  EXPECT_EQ(found->resourceName(), "channels/woodie");
  ride.contentTags = {"no-such-icon"};
  // A tag without a sprite is a failure and does not fall back to the default. The earlier sprite
  // is still in found, so the error is what must be checked.
  TRXO::GetRideIcon(ride, ok, failed);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->errorCode, TRX::Online::TRXOErrors::kGeneral);
  EXPECT_EQ(error->error, "Icon not found");
}

}  // namespace
}  // namespace kivra::test
