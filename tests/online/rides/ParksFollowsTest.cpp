// Parks (look-up, search, the park boards and the user's place on them, the park score) and
// follows (the scripts, the followed parks held for the buttons, followers and their count).

#include <gtest/gtest.h>

#include "RidesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/TRXOState.h"
#include "online/wordfilter/BadWordManager.h"
#include "services/backend/BackendStores.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

using engine::Json;
using TRX::Online::Answer;
using TRX::Online::Failed;
using TRX::Online::TRXO;
using TRX::Online::TRXO_PARK;
using TRX::Online::TRXO_PARK_LIST;

// Looks up and ranks parks, and keeps the follow relation between them in step on both sides.
// Boards are seeded directly and read through the client, which decides which rank to show and
// whose park an entry is. Following goes through the backend first and edits the list held in
// memory afterwards, and only if that list was loaded before. The followers record then feeds the
// listing, the count and the follower board.
class ParksFollowsTest : public RidesFixture {
 protected:
  void SetUp() override {
    SignIn();
    me_ = ZT::Cloud::API::ztCloud::CloudUserId();
  }
  Outcome<TRXO_PARK_LIST> Parks(const std::function<void(Answer<TRXO_PARK_LIST>, Failed)>& call) {
    return AwaitValue<TRXO_PARK_LIST>(call);
  }
  std::vector<std::string> Names(const TRXO_PARK_LIST& list) {
    std::vector<std::string> names;
    for (const auto& park : list.parks) names.push_back(park->parkName);
    return names;
  }
  // Built through the client's own export, so seeded entries have the same shape as entries the
  // game posts. A rank of -1 stands for no rank.
  static Json ParkData(const std::string& id, const std::string& name, int rank = -1) {
    TRX::Online::TRXO_PARK park;
    park.userId = id;
    park.parkName = name;
    park.stats_rank = rank;
    return Json::parse(park.ExportJson());
  }
  // Only the id is set, which is all that following needs.
  Completion Follow(const std::string& id) {
    auto park = std::make_shared<TRXO_PARK>();
    park->userId = id;
    return AwaitDone([&](auto ok, auto failed) { TRXO::FollowPark(park, ok, failed); });
  }
  Json Singleton(const std::string& profile, const std::string& type) { return StoredSingleton(profile, type); }

  std::string me_;
};

TEST_F(ParksFollowsTest, ParksAreFoundByIdAndByNameWithBadWordsMasked) {
  // The filter has to exist before the search, since the masking of names depends on this
  // component.
  engine::GameObject::Create("Filter")->AddComponent<TRX::Online::BadWordManager>();
  const std::string fun = OtherUser("Fun Park");
  OtherUser("Funny crap");
  OtherUser("Elsewhere");
  auto park = AwaitValue<TRXO_PARK>([&](auto ok, auto failed) { TRXO::GetPark(fun, ok, failed); });
  ASSERT_TRUE(park.value.has_value());
  EXPECT_EQ(park.value->parkName, "Fun Park");
  EXPECT_EQ(park.value->userId, fun);
  EXPECT_EQ(park.value->stats_rank, -1);

  auto found = Parks([](auto ok, auto failed) { TRXO::SearchParks("FUN", ok, failed); });
  ASSERT_TRUE(found.value.has_value());
  // The search ignores case and matches the stored names; masking is applied to the result, one
  // star for each letter of the word.
  EXPECT_EQ(Names(*found.value), (std::vector<std::string>{"Fun Park", "Funny ****"}));
  EXPECT_EQ(found.value->parks[0]->userData, "");
  // The word of a special list without its "@" is an ordinary search.
  EXPECT_TRUE(Parks([](auto ok, auto failed) { TRXO::SearchParks("top", ok, failed); }).value->parks.empty());
}

TEST_F(ParksFollowsTest, TheParkBoardsRankByPositionByEntryOrAsStored) {
  const std::string a = OtherUser("A"), b = OtherUser("B");
  // The stored rank of 77 is wrong on purpose. "@Top" must replace it by the position on the
  // board: 900 points give B rank 1, 500 give A rank 2, and 100 give the user's park rank 3.
  Seed().LeaderboardEntry("parkRanking", a, 500, ParkData(a, "A", 77));
  Seed().LeaderboardEntry("parkRanking", b, 900, ParkData(b, "B", 77));
  Seed().LeaderboardEntry("parkRanking", me_, 100, ParkData(me_, "Mine"));
  Seed().LeaderboardEntry("parkNew", a, 3, ParkData(a, "A", 12));
  Seed().LeaderboardEntry("parkFollowers", b, 4, ParkData(b, "B"));

  auto top = Parks([](auto ok, auto failed) { TRXO::SearchParks("@Top", ok, failed); });
  EXPECT_EQ(Names(*top.value), (std::vector<std::string>{"B", "A", "Mine"}));
  EXPECT_EQ(top.value->parks[0]->stats_rank, 1);
  EXPECT_EQ(top.value->parks[2]->stats_rank, 3);
  auto fresh = Parks([](auto ok, auto failed) { TRXO::SearchParks("@new", ok, failed); });
  // On this board the rank stored in the entry is shown, 12, although the entry is first in
  // position.
  EXPECT_EQ(fresh.value->parks[0]->stats_rank, 12);
  auto followed = Parks([](auto ok, auto failed) { TRXO::SearchParks("@FOLLOWERS", ok, failed); });
  EXPECT_EQ(Names(*followed.value), (std::vector<std::string>{"B"}));
  // An entry that claims to be another's park is the poster's.
  Seed().LeaderboardEntry("parkNew", b, 2, ParkData(a, "Posing as A"));
  auto posing = Parks([](auto ok, auto failed) { TRXO::GetNewParks(ok, failed); });
  ASSERT_EQ(posing.value->parks.size(), 2u);
  EXPECT_EQ(posing.value->parks[1]->userId, b);

  auto around = Parks([](auto ok, auto failed) { TRXO::GetTopParksPlayerView(ok, failed); });
  EXPECT_EQ(around.value->parks.size(), 3u);
  // The view around the player still numbers parks by their place on the full board, so the user's
  // own park is 3 here as well.
  EXPECT_EQ(around.value->parks[2]->stats_rank, 3);
  EXPECT_EQ(Sent("getGlobalLeaderboardView").back()["beforeCount"], 10);
  // No entry of the user on a board: an empty view.
  EXPECT_TRUE(Parks([](auto ok, auto failed) { TRXO::GetMostFollowersPlayerView(ok, failed); }).value->parks.empty());
  auto own = AwaitValue<TRXO_PARK>([](auto ok, auto failed) { TRXO::GetParkPlayerRanking(ok, failed); });
  EXPECT_EQ(own.value->parkName, "Mine");
  EXPECT_EQ(own.value->stats_rank, 3);
}

TEST_F(ParksFollowsTest, TheParkScoreAddsAClaimsViewsAndLikesFromZero) {
  // Negative stored totals must count as 0 before the claim is added. Adding to them as they are
  // would give 47 views and 2 likes in place of 52 and 3.
  Seed().LeaderboardEntry("parkRanking", me_, 1,
                          Json{{"stats_views", -5}, {"stats_likes", -1}, {"stats_followers", 2}});
  // The name in the new entry is taken from this local setting; the seeded entry has none.
  engine::PlayerPrefs::SetString(TRXO::kParkNameKey, "My Park");
  TRX::Online::TRXO_EARNINGS_LIST rewards;
  auto earning = std::make_shared<TRX::Online::TRXO_EARNINGS_INFO>();
  earning->views = 12;
  earning->views_extra = 40;
  earning->favs = 2;
  earning->favs_extra = 1;
  rewards.rewards.push_back(earning);
  ASSERT_TRUE(AwaitDone([&](auto ok, auto failed) { TRXO::UpdateParkRanking(rewards, ok, failed); }).succeeded);
  const auto board = Board("parkRanking");
  ASSERT_EQ(board.size(), 1u);
  // 12 + 40 = 52 views and 2 + 1 = 3 likes give 52 + 3 * 100 = 352. The new score replaces the old
  // 1, and the 2 followers are carried over without adding to it.
  EXPECT_EQ(board[0].score, 352);
  const Json data = Json::parse(board[0].data);
  EXPECT_EQ(data["stats_views"], 52);
  EXPECT_EQ(data["stats_likes"], 3);
  EXPECT_EQ(data["stats_followers"], 2);
  EXPECT_EQ(data["parkName"], "My Park");
  EXPECT_EQ(data["userId"], me_);
}

TEST_F(ParksFollowsTest, FollowingEditsTheLoadedListAfterTheBackendConfirmed) {
  const std::string a = OtherUser("Alpha"), b = OtherUser("Beta");
  // Null means not loaded yet, which is different from a loaded list without parks. Following does
  // not create the list, because one with just the new park would look complete.
  EXPECT_EQ(TRXO::following(), nullptr);
  ASSERT_TRUE(Follow(a).succeeded);
  EXPECT_EQ(TRXO::following(), nullptr);  // not loaded: left alone

  ASSERT_TRUE(AwaitDone([](auto ok, auto failed) { TRXO::RefreshFollowingList(ok, failed); }).succeeded);
  ASSERT_TRUE(TRXO::following());
  EXPECT_EQ(Names(*TRXO::following()), (std::vector<std::string>{"Alpha"}));
  ASSERT_TRUE(Follow(b).succeeded);
  ASSERT_TRUE(Follow(b).succeeded);
  // The second follow of the same park succeeds but adds no duplicate, neither here nor in the
  // stored records below.
  EXPECT_EQ(TRXO::following()->parks.size(), 2u);
  // Ids are stored in the order they were followed, each one closed by ";", including the last.
  EXPECT_EQ(Singleton(me_, "following")["follow"], a + ";" + b + ";");
  EXPECT_EQ(Singleton(b, "followers"), Json({{"follow", me_ + ";"}, {"count", 1}}));

  auto park = std::make_shared<TRXO_PARK>();
  // The park is a new object with nothing but the id, so the entry to remove is found by id and
  // not by pointer.
  park->userId = a;
  ASSERT_TRUE(AwaitDone([&](auto ok, auto failed) { TRXO::UnFollowPark(park, ok, failed); }).succeeded);
  EXPECT_EQ(TRXO::following()->parks.size(), 1u);
  EXPECT_EQ(TRXO::following()->parks[0]->userId, b);

  // A refusal changes nothing here either.
  auto self = Follow(me_);
  ASSERT_TRUE(self.error.has_value());
  EXPECT_EQ(TRXO::following()->parks.size(), 1u);
  // An account change drops the list.
  TRXO::ClearCache();
  EXPECT_EQ(TRXO::following(), nullptr);
}

TEST_F(ParksFollowsTest, FollowersAreCountedByTheirIdsAndListedUpToAHundred) {
  std::string ids;
  // The ids run from p0 to p149; with the named park in front that makes 151 real followers.
  for (int i = 0; i < 150; ++i) ids += "p" + std::to_string(i) + ";";
  const std::string named = OtherUser("Named");
  ids = named + ";;" + ids;  // a doubled ";" is no follower
  Seed().Singleton(me_, "followers", Json{{"follow", ids}, {"count", 151}});
  int total = -1;
  TRXO_PARK_LIST parks;
  Completion done;
  // This callback takes two values, so the result is collected by hand. Both are stored before the
  // completion is signalled, because the wait may end right after it.
  TRXO::GetFollowers(
      [&](int t, const TRXO_PARK_LIST& p) {
        total = t;
        parks = p;
        done.ok()();
      },
      done.failed());
  ASSERT_TRUE(Wait(done));
  EXPECT_EQ(total, 151);
  // Position 0 is the named park, position 1 the empty id, and positions 2 to 99 are p0 to p97: 1
  // + 98 = 99 parks. The limit is applied before empty ids are dropped, while the total still
  // counts all 151.
  ASSERT_EQ(parks.parks.size(), 99u);  // positions 0 to 99, the empty one dropped
  EXPECT_EQ(parks.parks[0]->parkName, "Named");
  EXPECT_EQ(parks.parks[1]->parkName, "");  // unknown ids keep an empty name
  EXPECT_EQ(parks.parks[1]->userId, "p0");

  auto count = AwaitValue<int>([](auto ok, auto failed) { TRXO::GetFollowersCount(ok, failed); });
  EXPECT_EQ(count.value, 151);
}

TEST_F(ParksFollowsTest, TheFollowerBoardTakesTheCountAndLosesTheParkAtZero) {
  const std::string fan = OtherUser("Fan");
  engine::PlayerPrefs::SetString(TRXO::kParkNameKey, "My Park");
  Seed().Singleton(me_, "followers", Json{{"follow", fan + ";"}, {"count", 1}});
  auto posted = AwaitValue<int>([](auto ok, auto failed) { TRXO::UpdateFollowersRanking(ok, failed); });
  EXPECT_EQ(posted.value, 1);
  ASSERT_EQ(Board("parkFollowers").size(), 1u);
  EXPECT_EQ(Json::parse(Board("parkFollowers")[0].data)["stats_followers"], 1);

  // Replaces the earlier record, so the park goes from one follower to none.
  Seed().Singleton(me_, "followers", Json{{"follow", ""}, {"count", 0}});
  auto none = AwaitValue<int>([](auto ok, auto failed) { TRXO::UpdateFollowersRanking(ok, failed); });
  // Having no followers is a success with the value 0, and the board entry is removed rather than
  // kept with a score of 0.
  EXPECT_EQ(none.value, 0);
  EXPECT_TRUE(Board("parkFollowers").empty());
}

TEST_F(ParksFollowsTest, TheParkNamesReplyIsReadAsAWholeDocument) {
  const std::string a = OtherUser("Alpha");
  auto names = AwaitValue<std::map<std::string, std::string>>(
      [&](auto ok, auto failed) { TRXO::GetParkNames(a + ";nobody", ok, failed); });
  ASSERT_TRUE(names.value.has_value());
  // An id without a park is left out of the map, so a caller has to be ready for fewer names than
  // ids asked for.
  EXPECT_EQ(*names.value, (std::map<std::string, std::string>{{a, "Alpha"}}));

  // An envelope of another shape is a clear failure, not a misread.
  Backend().SetCannedReply("GetParkNames", services::backend::ServiceReply::Success(Json{{"response", Json::array()}}));
  auto odd =
      AwaitValue<std::map<std::string, std::string>>([&](auto ok, auto failed) { TRXO::GetParkNames(a, ok, failed); });
  ASSERT_TRUE(odd.error.has_value());
  EXPECT_EQ(odd.error->error, "Malformed data");
}

}  // namespace
}  // namespace kivra::test
