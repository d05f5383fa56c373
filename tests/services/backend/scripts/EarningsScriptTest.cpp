// "trxRewardEarnings": ride earnings checked against the server's own records, bonuses of the
// sizes the app gives and at most so many an hour; refusals change nothing.

#include <gtest/gtest.h>

#include "../ServiceFixture.h"
#include "services/backend/BackendStores.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/SafeJson.h"
#include "services/backend/scripts/RideScripts.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using engine::Json;

class EarningsScriptTest : public ServiceFixture {
 protected:
  void SetUp() override {
    Reopen([](services::backend::BackendOptions& o) {
      // Level 2 starts at 100 experience and pays its own reward, so a claim that crosses it
      // raises the balance by more than the claimed amount.
      o.xpLevels = {{1, "Rookie", 0, {}}, {2, "Builder", 100, {{"cash", 1000}, {"diamonds", 2}}}};
      o.bonusesPerHour = 2;
      o.sessionIdleSeconds = 86400.0;  // the clock moves by hours here
    });
    services::backend::RideScripts::Register(service_);
    me_ = SignInAnonymous("device-me");
    other_ = SignInAnonymous("device-other");
  }

  Json Run(const Json& params, const SignedIn& who) {
    return Ok("runScript", {{"scriptName", "trxRewardEarnings"}, {"scriptData", params}}, who.sessionId)["response"];
  }
  int Refuse(const Json& params, const SignedIn& who) {
    return Refused("runScript", {{"scriptName", "trxRewardEarnings"}, {"scriptData", params}}, who.sessionId);
  }
  // A published, listed ride of `owner` with `views` views and `likes` likes counted by others.
  std::string ListedRide(const SignedIn& owner, int views, int likes) {
    std::string ride = Ok("createEntity",
                          {{"entityType", "trxRide"},
                           {"data", {{"name", "Loop"}, {"jsonData", "{}"}, {"allowListing", true}, {"listed", true}}}},
                          owner.sessionId)["entityId"];
    // Views come from whichever profile does not own the ride.
    const SignedIn& viewer = owner.profileId == me_.profileId ? other_ : me_;
    // The script takes at most one view per call, hence the loop. The first calls also carry the
    // likes, so likes must not exceed views: 5 views and 2 likes make five calls, two of them with
    // a like.
    for (int i = 0; i < views; ++i)
      Ok("runScript",
         {{"scriptName", "trxRegisterRTStats"},
          {"scriptData", {{"rideDataId", ride}, {"view", 1}, {"fav", i < likes ? 1 : 0}}}},
         viewer.sessionId);
    return ride;
  }
  // The ride's save before a claim: the committed counters the client computed.
  void Commit(const SignedIn& owner, const std::string& ride, int views, int likes) {
    // These counts are the client's word, kept apart from what the script counted. A test may pass
    // different ones, as the forged claim does with 0 and 0.
    Ok("updateEntity",
       {{"entityId", ride},
        {"data",
         {{"name", "Loop"},
          {"jsonData", "{}"},
          {"allowListing", true},
          {"listed", true},
          {"commitedViewsTotal", views},
          {"commitedFavs", likes}}}},
       owner.sessionId);
  }
  int64_t Balance(const SignedIn& who, const std::string& currency) {
    // Read straight from the store, so a refusal that still changed something would show. A result
    // of -1 means the lambda did not run.
    int64_t balance = -1;
    service_.Transact([&](services::backend::BackendStores& stores, int64_t) {
      balance = stores.profiles.Balance(who.profileId, currency);
    });
    return balance;
  }
  std::optional<std::string> Attribute(const SignedIn& who, const std::string& name) {
    // Stays empty when the attribute was never written, which is how tests see that no claim was
    // stamped.
    std::optional<std::string> value;
    service_.Transact([&](services::backend::BackendStores& stores, int64_t) {
      value = stores.profiles.Attribute(who.profileId, name);
    });
    return value;
  }

  SignedIn me_, other_;
};

TEST_F(EarningsScriptTest, AClaimGrantsWhatTheRideEarnedOnceAnHourAndStampsTheClaim) {
  const std::string ride = ListedRide(me_, 5, 2);
  Commit(me_, ride, 5, 2);
  // 5 new views (wide extras): at most (5 + 159) x 50 cash and (2 + 5) x 10 + 164 x 2 experience.
  const Json granted = Run({{"cash", 164 * 50}, {"diamonds", 0}, {"xp", 70 + 328}, {"rideDataId", ride}}, me_);
  // 164 x 50 = 8200 is the claim itself. Its 398 experience passes the 100 needed for level 2,
  // which adds the last 1000.
  EXPECT_EQ(granted["currency"]["cash"]["balance"], 5000 + 8200 + 1000);  // level 2 pays 1000
  EXPECT_EQ(granted["experienceLevel"], 2);
  EXPECT_EQ(Attribute(me_, "lastEarningsClaim"), std::to_string(now_));

  now_ += int64_t{30} * 60 * 1000;
  // 2000 is 40 x 50, well within the amount allowed, so only the half hour since the last claim
  // can refuse it.
  EXPECT_EQ(Refuse({{"cash", 2000}, {"rideDataId", ride}}, me_), codes::kTooSoon);
  // 61 minutes have now passed since the claim, so the next refusal is about the amount.
  now_ += int64_t{31} * 60 * 1000;
  // Nothing new since: only the narrow extras, (0 + 79) x 50 at most.
  Commit(me_, ride, 5, 2);
  // One step of 50 above the ceiling of 3950. The refusal does not use up the hour, as the claim
  // of exactly 3950 right after it succeeds at the same time.
  EXPECT_EQ(Refuse({{"cash", 80 * 50}, {"rideDataId", ride}}, me_), codes::kGrantRefused);
  Run({{"cash", 79 * 50}, {"xp", 2 * 10 + 79 * 2}, {"rideDataId", ride}}, me_);
}

TEST_F(EarningsScriptTest, ForgedClaimsAreRefusedAndChangeNothing) {
  const std::string ride = ListedRide(me_, 2, 0);
  Commit(me_, ride, 2, 0);
  const std::string theirs = ListedRide(other_, 10, 0);
  // Created without the listing flags that ListedRide sets, so it belongs to the caller but is not
  // published.
  const std::string draft =
      Ok("createEntity", {{"entityType", "trxRide"}, {"data", {{"name", "Draft"}}}}, me_.sessionId)["entityId"];
  // The rows keep the rest of the claim plausible so that the intended rule answers. For example,
  // 1001 is below the ceiling of 81 x 50 = 4050 but no multiple of 50, and the foreign and draft
  // rides are asked for a modest 50.
  struct Case {
    const char* what;
    Json params;
    int code;
  } cases[] = {
      {"an amount of the client's choosing", {{"cash", 1'000'000}, {"rideDataId", ride}}, codes::kGrantRefused},
      {"cash that is no whole number of views", {{"cash", 1001}, {"rideDataId", ride}}, codes::kGrantRefused},
      {"more experience than earned", {{"xp", 10'000}, {"rideDataId", ride}}, codes::kGrantRefused},
      {"crowns from a ride", {{"diamonds", 1}, {"rideDataId", ride}}, codes::kGrantRefused},
      {"a negative amount", {{"cash", -50}, {"rideDataId", ride}}, codes::kInvalidParameter},
      {"another user's ride", {{"cash", 50}, {"rideDataId", theirs}}, codes::kNotOwner},
      {"an unpublished ride", {{"cash", 50}, {"rideDataId", draft}}, codes::kGrantRefused},
      {"no ride", {{"cash", 50}, {"rideDataId", "no-such-ride"}}, codes::kEntityNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(Refuse(c.params, me_), c.code) << c.what;
  EXPECT_EQ(Balance(me_, "cash"), 5000);
  EXPECT_EQ(Balance(me_, "diamonds"), 5);
  // With no stamp left by the refusals, the valid claim that follows need not wait an hour.
  EXPECT_FALSE(Attribute(me_, "lastEarningsClaim").has_value());
  // Lowering the committed counts after a claim does not earn the same views again.
  Run({{"cash", 81 * 50}, {"rideDataId", ride}}, me_);
  // Two hours rule out kTooSoon, so the refusal below concerns the amount: the 2 views were
  // already paid for, which leaves 79 x 50 = 3950, less than the 4050 asked.
  now_ += int64_t{2} * 3600 * 1000;
  Commit(me_, ride, 0, 0);
  EXPECT_EQ(Refuse({{"cash", 81 * 50}, {"rideDataId", ride}}, me_), codes::kGrantRefused);
}

TEST_F(EarningsScriptTest, BonusesComeInTheAppsSizesAtMostSoManyAnHour) {
  // Without a rideDataId the request is judged as a bonus instead of ride earnings.
  const Json first = Run({{"cash", 5000}, {"diamonds", 0}, {"xp", 0}}, me_);
  EXPECT_EQ(first["currency"]["cash"]["balance"], 10000);
  // Cash and diamond bonuses share one allowance: this second one uses up bonusesPerHour, and the
  // next cash bonus is refused.
  Run({{"cash", 0}, {"diamonds", 10}, {"xp", 0}}, me_);
  EXPECT_EQ(Balance(me_, "diamonds"), 15);
  // A bonus does not restart the earnings hour.
  EXPECT_FALSE(Attribute(me_, "lastEarningsClaim").has_value());

  // The allowance is already spent here, yet wrong sizes still answer kGrantRefused. Only a size
  // that would otherwise be granted gets kTooSoon, so the size is judged before the rate.
  struct Case {
    const char* what;
    Json params;
    int code;
  } cases[] = {
      {"over the rate", {{"cash", 5000}}, codes::kTooSoon},
      {"a size the rules do not use", {{"cash", 6000}}, codes::kGrantRefused},
      {"two kinds at once", {{"cash", 5000}, {"diamonds", 10}}, codes::kGrantRefused},
      {"nothing", {{"cash", 0}}, codes::kGrantRefused},
      {"experience the table does not give", {{"xp", 50}}, codes::kGrantRefused},
  };
  for (const Case& c : cases) EXPECT_EQ(Refuse(c.params, me_), c.code) << c.what;
  EXPECT_EQ(Balance(me_, "cash"), 10000);
  EXPECT_EQ(Balance(me_, "diamonds"), 15);
  // Another profile has its own allowance; an hour later the caller has it again.
  Run({{"cash", 10000}}, other_);
  // Exactly one hour is enough; the limit does not need a millisecond more.
  now_ += int64_t{3600} * 1000;
  Run({{"cash", 5000}}, me_);
  EXPECT_EQ(Balance(me_, "cash"), 15000);
}

}  // namespace
}  // namespace kivra::test
