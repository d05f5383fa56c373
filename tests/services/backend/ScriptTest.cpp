// Server scripts registered by name, and the store operations they use for the economy.

#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "services/backend/BackendStores.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/RequestParams.h"
#include "services/backend/ScriptCaller.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using engine::Json;
using services::backend::RequestParams;
using services::backend::ScriptCaller;
using services::backend::ScriptReply;

// Registers small scripts by name and runs them through runScript, to check who a script acts for,
// how failures are reported, and how the profile store handles currency and experience. A script
// receives the caller, which carries the session's profile, the stores and the time, plus the
// client's parameters as plain data. Its reply comes back under "response". The balances checked
// build on what a new profile starts with: 5000 cash and 5 diamonds.
class ScriptTest : public ServiceFixture {
 protected:
  void SetUp() override {
    Reopen([](services::backend::BackendOptions& o) {
      // The third figure is the total experience a level needs, not the amount since the level
      // before: level 3 starts at 300 points overall.
      o.xpLevels = {{1, "Rookie", 0, {}},
                    {2, "Builder", 100, {{"cash", 1000}}},
                    {3, "Master", 300, {{"cash", 2000}, {"diamonds", 3}}}};
    });
    // A consume and an earnings script, as the rides service's scripts will use the store.
    service_.RegisterScript("consume", [](ScriptCaller& caller, const Json& params) {
      const RequestParams p(params);
      // The lower bound of 0 matters: a negative amount would otherwise turn spending into
      // earning. Values outside the range end the script with kInvalidParameter.
      const int64_t cash = p.Integer("cash", 0, INT64_MAX);
      // Consume returns the balance left after paying, so 300 out of 5000 replies 4700.
      return ScriptReply::Success({{"balance", caller.stores().profiles.Consume(caller.profileId(), "cash", cash)}});
    });
    service_.RegisterScript("earn", [](ScriptCaller& caller, const Json& params) {
      const RequestParams p(params);
      auto gain = caller.stores().profiles.AddExperience(caller.profileId(), p.Integer("xp", 0, 1'000'000));
      // Attributes hold text, hence the conversion. The time comes from the caller, which keeps it
      // on the test's own clock.
      caller.stores().profiles.SetAttribute(caller.profileId(), "lastEarningsClaim",
                                            std::to_string(caller.nowMillis()));
      return ScriptReply::Success({{"level", gain.level}, {"levelUps", gain.levelUps}, {"points", gain.points}});
    });
    service_.RegisterScript("whoami", [](ScriptCaller& caller, const Json& params) {
      return ScriptReply::Success({{"caller", caller.profileId()}, {"params", params}});
    });
    service_.RegisterScript("broken",
                            [](ScriptCaller&, const Json&) -> ScriptReply { throw std::runtime_error("oops"); });
  }
};

TEST_F(ScriptTest, AScriptActsAsTheSessionsProfileWhateverItsParametersSay) {
  SignedIn me = SignInAnonymous("device-1");
  auto reply =
      Ok("runScript", {{"scriptName", "whoami"}, {"scriptData", {{"follower", "someone-else"}}}}, me.sessionId);
  EXPECT_EQ(reply["success"], true);
  EXPECT_EQ(reply["response"]["caller"], me.profileId);
  // The claimed "follower" reaches the script untouched but has no effect on who the caller is.
  EXPECT_EQ(reply["response"]["params"]["follower"], "someone-else");
}

TEST_F(ScriptTest, UnknownBrokenAndRefusedScriptsFailWithTheirCodes) {
  SignedIn me = SignInAnonymous("device-1");
  EXPECT_EQ(Refused("runScript", {{"scriptName", "nope"}}, me.sessionId), codes::kScriptNotFound);
  EXPECT_EQ(Refused("runScript", {{"scriptName", "broken"}}, me.sessionId), codes::kScriptFailed);
  EXPECT_EQ(Refused("runScript", {{"scriptName", "consume"}, {"scriptData", {{"cash", -5}}}}, me.sessionId),
            codes::kInvalidParameter);
  // One more than the 5000 a new profile has. The successful run after it ends at 4700, so the
  // refused one took nothing.
  EXPECT_EQ(Refused("runScript", {{"scriptName", "consume"}, {"scriptData", {{"cash", 5001}}}}, me.sessionId),
            codes::kInsufficientCurrency);
  EXPECT_EQ(Ok("runScript", {{"scriptName", "consume"}, {"scriptData", {{"cash", 300}}}},
               me.sessionId)["response"]["balance"],
            4700);
}

TEST_F(ScriptTest, ExperienceRaisesTheLevelPaysRewardsAndKeepsCountingPastTheLastLevel) {
  SignedIn me = SignInAnonymous("device-1");
  // Each call adds to the same profile, so the order of the runs below matters: 50, then 350, then
  // 1350 points in all.
  auto run = [&](int64_t xp) {
    return Ok("runScript", {{"scriptName", "earn"}, {"scriptData", {{"xp", xp}}}}, me.sessionId)["response"];
  };
  EXPECT_EQ(run(50)["level"], 1);
  auto up = run(300);  // 350 points: past levels 2 and 3
  EXPECT_EQ(up["level"], 3);
  // One gain can pass several levels at once, and levelUps counts each of them.
  EXPECT_EQ(up["levelUps"], 2);
  auto beyond = run(1000);
  EXPECT_EQ(beyond["level"], 3);
  EXPECT_EQ(beyond["points"], 1350);
  // Points go on growing past the last level in the table, while the level stays at 3 and no
  // further reward is due.
  EXPECT_EQ(beyond["levelUps"], 0);

  // The sign-in reply carries the account's state, so signing in again on the same device reads
  // back what the scripts stored.
  auto account = SignInAnonymous("device-1", me.profileId, me.sessionId).reply;
  EXPECT_EQ(account["experienceLevel"], 3);
  EXPECT_EQ(account["experiencePoints"], 1350);
  // The start balance plus the rewards of levels 2 and 3: a jump over a level still pays for it,
  // and the last run paid nothing.
  EXPECT_EQ(account["currency"]["cash"]["balance"], 5000 + 1000 + 2000);
  EXPECT_EQ(account["currency"]["diamonds"]["balance"], 5 + 3);
  service_.Transact([&](services::backend::BackendStores& stores, int64_t) {
    // The clock was not moved, so the time written by the last "earn" run is still kStart, as
    // text.
    EXPECT_EQ(stores.profiles.Attribute(me.profileId, "lastEarningsClaim"), std::to_string(kStart));
  });
}

}  // namespace
}  // namespace kivra::test
