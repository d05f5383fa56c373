// The rides service's sign-in gate: what a sign-in loads, and when the gate answers at once.

#include <gtest/gtest.h>

#include "RidesFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/TRXOErrors.h"
#include "online/rides/TRXOState.h"
#include "services/ServicesConfig.h"
#include "services/backend/BackendClient.h"
#include "services/backend/ReasonCodes.h"
#include "services/device/Connectivity.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using TRX::Online::TRXO;
using TRX::Online::TRXOErrors;
using ZT::Cloud::API::ztCloud;

// Drives TRXO::SignIn against the local backend and checks the request log and the service's state
// once a callback has fired. A test hands in a Completion's two callbacks and steps the virtual
// clock until one has run, or checks straight after the call where the answer must come inside it.
// The request log accumulates, so tests that look at a later call clear it first. The fixture's
// SignIn helper fails the test by itself when the gate is not passed.
class SignInGateTest : public RidesFixture {};

TEST_F(SignInGateTest, SignedOutItSignsInLoadsTheAccountAndReadsTheLevelTable) {
  services::backend::ProfileSeed seed;
  seed.playerName = "Fun Park";
  seed.cash = 1234;
  seed.diamonds = 7;
  seed.experiencePoints = 150;
  seed.anonymousId = "device-a";
  const std::string profile = Seed().Profile(seed);
  auto& bc = ztCloud::Client();
  // The client must hold the anonymous id given to the seed, together with that profile's id, so
  // that the anonymous sign-in lands on the seeded account and not on a fresh one.
  bc.SetStoredAnonymousId("device-a");
  bc.SetStoredProfileId(profile);

  Completion gate;
  TRXO::SignIn(gate.ok(), gate.failed());
  EXPECT_FALSE(gate.done());
  ASSERT_TRUE(Wait(gate));
  EXPECT_TRUE(gate.succeeded);
  EXPECT_EQ(Requests().Operations(),
            (std::vector<std::string>{"authenticateAnonymous", "getExperienceLevelsMetaData"}));
  EXPECT_EQ(TRXO::cashAmount(), 1234);
  EXPECT_EQ(TRXO::diamondAmount(), 7);
  // The seed's 150 points give level 2 with 50 of them earned inside it, so that level begins at
  // 100 points.
  EXPECT_EQ(TRXO::xpLevel(), 2);
  EXPECT_EQ(TRXO::xpRelative(), 50);
  EXPECT_EQ(TRXO::xpRelativeRequired(), 200);
  EXPECT_EQ(TRXO::GetParkName(), "Fun Park");
  EXPECT_EQ(engine::PlayerPrefs::GetString("_parkname"), "Fun Park");
  ASSERT_TRUE(TRXO::xpLevelMeta());
  EXPECT_EQ(TRXO::xpLevelMeta()->levels.size(), 3u);
  EXPECT_EQ(analytics()->properties,
            (std::map<std::string, std::string>{{"cash", "1234"}, {"diamonds", "7"}, {"xp_level", "2"}}));
}

TEST_F(SignInGateTest, ALiveSessionAnswersAtOnceWithoutARequest) {
  SignIn();
  Requests().Clear();
  Completion gate;
  TRXO::SignIn(gate.ok(), gate.failed());
  EXPECT_TRUE(gate.succeeded);  // inside the call
  // A request that was only queued by the call gets three frames to show up in the log.
  h_.Step(3);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(SignInGateTest, AFreshProfileWithoutANameStoresAnEmptyParkName) {
  // A name left in the preferences by an earlier account must not shine through when the new
  // profile has none.
  engine::PlayerPrefs::SetString("_parkname", "Old Park");
  SignIn();
  EXPECT_EQ(TRXO::GetParkName(), "");
  EXPECT_EQ(TRXO::cashAmount(), 5000);
  EXPECT_EQ(TRXO::diamondAmount(), 5);
  EXPECT_EQ(TRXO::xpLevel(), 1);
}

TEST_F(SignInGateTest, OfflineWithALiveSessionFailsAtOnceAndSendsNothing) {
  SignIn();
  Requests().Clear();
  SetOffline(true);
  Completion gate;
  TRXO::SignIn(gate.ok(), gate.failed());
  // There is no Wait before this check: the refusal has to arrive inside the call, even though the
  // session is still live.
  ASSERT_TRUE(gate.error.has_value());
  EXPECT_EQ(gate.error->errorCode, -1);
  EXPECT_EQ(gate.error->error, "No Internet connection");
  EXPECT_FALSE(gate.succeeded);

  // Other gated calls are refused the same way, before anything is sent.
  Outcome<TRX::Online::RideData> read;
  TRXO::GetRideData("some-ride", read.ok(), read.failed());
  ASSERT_TRUE(read.error.has_value());
  EXPECT_EQ(read.error->errorCode, TRXOErrors::kNoInternet);
  h_.Step(3);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(SignInGateTest, OfflineWithoutASessionStillTriesToSignIn) {
  SetOffline(true);
  Completion gate;
  TRXO::SignIn(gate.ok(), gate.failed());
  ASSERT_TRUE(Wait(gate));
  ASSERT_TRUE(gate.error.has_value());
  // Without a session the connection check does not cut the call short, so the failure is the
  // backend's network code and the attempted request is in the log.
  EXPECT_EQ(gate.error->errorCode, codes::kNetworkError);
  EXPECT_EQ(Requests().Operations(), std::vector<std::string>{"authenticateAnonymous"});
}

TEST_F(SignInGateTest, TheServicesRefusalPassesThroughWithItsCodeAndRawError) {
  Backend().FailOperation("authenticateAnonymous", 40307, "Token mismatch", 1);
  Completion gate;
  TRXO::SignIn(gate.ok(), gate.failed());
  ASSERT_TRUE(Wait(gate));
  ASSERT_TRUE(gate.error.has_value());
  EXPECT_EQ(gate.error->errorCode, 40307);
  // The error text is the backend's whole JSON reply, not just its message, so callers have to
  // parse it to get at the fields.
  const auto raw = engine::Json::parse(gate.error->error);
  EXPECT_EQ(raw["reason_code"], 40307);
  EXPECT_EQ(raw["status_message"], "Token mismatch");
  // A refused sign-in leaves the balances at zero and never gets as far as the level table.
  EXPECT_EQ(TRXO::cashAmount(), 0);
  EXPECT_FALSE(TRXO::xpLevelMeta());
}

TEST_F(SignInGateTest, AFailedLevelTableReadPassesTheGateAndIsReadAgainNextTime) {
  // The final 1 limits the forced failure to one request, so the read made by the second sign-in
  // succeeds.
  Backend().FailOperation("getExperienceLevelsMetaData", 90601, "down", 1);
  SignIn();
  EXPECT_FALSE(TRXO::xpLevelMeta());
  // With no level table the progress inside a level cannot be worked out, and -1 stands for that.
  EXPECT_EQ(TRXO::xpRelative(), -1);
  Requests().Clear();
  SignIn();
  // The session from the first pass is still live, so only the missing table is requested again.
  EXPECT_EQ(Requests().Operations(), std::vector<std::string>{"getExperienceLevelsMetaData"});
  EXPECT_TRUE(TRXO::xpLevelMeta());
}

TEST_F(SignInGateTest, GatedCallsStartedTogetherShareOneSignInAndOneTableRead) {
  Completion a, b, c;
  TRXO::SignIn(a.ok(), a.failed());
  TRXO::SignIn(b.ok(), b.failed());
  h_.Step();
  // This call comes a frame after the other two, so a sign-in that has already begun must be
  // joined and not repeated.
  TRXO::SignIn(c.ok(), c.failed());
  ASSERT_TRUE(h_.StepUntil([&] { return a.done() && b.done() && c.done(); }, 600));
  EXPECT_TRUE(a.succeeded && b.succeeded && c.succeeded);
  EXPECT_EQ(Requests().Count("authenticateAnonymous"), 1);
  EXPECT_EQ(Requests().Count("getExperienceLevelsMetaData"), 1);
}

TEST_F(SignInGateTest, ALapsedSessionSignsInAgainAndReloadsTheBalances) {
  SignIn();
  RidesState()._cashAmount = 1;  // a local change the backend never saw
  h_.StepSeconds(1199);
  Requests().Clear();
  SignIn();
  EXPECT_TRUE(Requests().empty());
  // The local value survives because a live session reloads nothing.
  EXPECT_EQ(TRXO::cashAmount(), 1);

  // This stretch alone is longer than the 1199 seconds that kept the session, so it lapses whether
  // or not the call in between counted as activity.
  h_.StepSeconds(1200.5);
  SignIn();
  EXPECT_EQ(Requests().Operations(),
            (std::vector<std::string>{"authenticateAnonymous", "getExperienceLevelsMetaData"}));
  EXPECT_EQ(TRXO::cashAmount(), 5000);
}

TEST_F(SignInGateTest, TheConnectionStateComesFromTheServicesFileUnlessSet) {
  services::ServicesConfig::Install(engine::Json::parse(R"({"device": {"connectivity": "none"}})"));
  EXPECT_TRUE(TRXO::IsOffline());
  // A state set in code wins over the one in the services file.
  services::Connectivity::Set(services::Reachability::MobileData);
  EXPECT_FALSE(TRXO::IsOffline());
  // The relaunch drops the state set in code, so the file installed next decides again.
  Relaunch();
  services::ServicesConfig::Install(engine::Json::parse(R"({"device": {"connectivity": "satellite"}})"));
  // An unknown word in the file is logged and treated as being connected.
  EXPECT_FALSE(TRXO::IsOffline());
  EXPECT_TRUE(h_.log().Contains("'connectivity' must be"));
}

}  // namespace
}  // namespace kivra::test
