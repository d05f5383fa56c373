// Signing in anonymously and with e-mail and password.

#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "services/backend/BackendSeeder.h"
#include "services/backend/BackendStores.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using services::backend::BackendStores;

class AuthenticationTest : public ServiceFixture {
 protected:
  // Reads the identity row straight from the store, so looking it up signs nobody in and cannot
  // create or move a link. The result stays "" when the device has no identity.
  std::string ProfileOfDevice(const std::string& anonymousId) {
    std::string profile;
    service_.Transact([&](BackendStores& stores, int64_t) {
      if (auto id = stores.identities.Find("Anonymous", anonymousId)) profile = id->profileId;
    });
    return profile;
  }
};

TEST_F(AuthenticationTest, ANewDeviceGetsANewProfileAtLevelOneWithTheStartingBalances) {
  SignedIn me = SignInAnonymous("device-1");
  EXPECT_FALSE(me.profileId.empty());
  EXPECT_FALSE(me.sessionId.empty());
  // newUser travels as the text "true" or "false", not as a JSON boolean, so comparing it with a
  // bool would not match.
  EXPECT_EQ(me.reply["newUser"], "true");
  EXPECT_EQ(me.reply["experienceLevel"], 1);
  EXPECT_EQ(me.reply["experiencePoints"], 0);
  EXPECT_EQ(me.reply["playerName"], "");
  EXPECT_EQ(me.reply["server_time"], kStart);
  EXPECT_EQ(me.reply["currency"]["cash"]["balance"], 5000);
  EXPECT_EQ(me.reply["currency"]["diamonds"]["balance"], 5);
}

TEST_F(AuthenticationTest, ANewProfileStartsAtLevelOneEvenWhenTheFirstRowNeedsPoints) {
  // The rows need 50 and 100 points, so a new profile with 0 points has reached neither of them;
  // the reply must still say level 1, not 0.
  Reopen([](services::backend::BackendOptions& o) { o.xpLevels = {{1, "Start", 50, {}}, {2, "Next", 100, {}}}; });
  EXPECT_EQ(SignInAnonymous("device-1").reply["experienceLevel"], 1);
}

TEST_F(AuthenticationTest, TheSameDeviceComesBackToItsProfile) {
  SignedIn first = SignInAnonymous("device-1");
  SignedIn again = SignInAnonymous("device-1");  // stored profile id lost
  EXPECT_EQ(again.profileId, first.profileId);
  EXPECT_EQ(again.reply["newUser"], "false");
  // A second device must get a profile of its own; without this check, a lookup that hands
  // everyone the same profile would pass.
  SignedIn other = SignInAnonymous("device-2");
  EXPECT_NE(other.profileId, first.profileId);
}

TEST_F(AuthenticationTest, NamingAProfileEntersItOnlyForItsDeviceOrItsOwnSession) {
  SignedIn owner = SignInAnonymous("device-1");
  // A stranger who read the profile id off a leaderboard does not get in.
  SignedIn stranger = SignInAnonymous("device-2", owner.profileId);
  // The sign-in itself succeeds, but into another profile than the one named.
  EXPECT_NE(stranger.profileId, owner.profileId);
  // The attempt must also leave the owner's link alone: device-1 still leads to the same profile.
  EXPECT_EQ(ProfileOfDevice("device-1"), owner.profileId);

  // The second step of a restore: the client's session is already the named profile's (it
  // has just signed in with the e-mail identity), so the device joins that profile.
  Ok("attachEmailIdentity", {{"email", "owner@example.com"}, {"password", "secret-1"}}, owner.sessionId);
  // Sent with an empty session id, so the session in the reply rests on the e-mail and password
  // alone. It is the proof handed to the next sign-in.
  const std::string proved =
      Ok("authenticateEmailPassword", {{"email", "owner@example.com"}, {"password", "secret-1"}}, "")["sessionId"];
  // Same device and same named profile as the stranger's attempt above; only the added session id
  // makes the difference.
  SignedIn restored = SignInAnonymous("device-2", owner.profileId, proved);
  EXPECT_EQ(restored.profileId, owner.profileId);
  // device-2 was signed in to a different profile before, so this shows an existing device link
  // being moved, not just a first link being made.
  EXPECT_EQ(ProfileOfDevice("device-2"), owner.profileId);
  // From now on the device alone finds it.
  EXPECT_EQ(SignInAnonymous("device-2").profileId, owner.profileId);
}

TEST_F(AuthenticationTest, WithoutForceCreateAnUnknownDeviceIsRefused) {
  // forceCreate is what allows a profile to be made; with false, an unknown device gets an error
  // instead of a fresh profile.
  EXPECT_EQ(Refused("authenticateAnonymous", {{"anonymousId", "device-9"}, {"forceCreate", false}}),
            codes::kProfileNotFound);
}

TEST_F(AuthenticationTest, EmailSignInChecksThePasswordAndMatchesTheAddressInAnyCase) {
  // The lambda runs at once and keeps the seed's fields out of the test's scope; only the new
  // profile's id comes out.
  const std::string seeded = [&] {
    services::backend::ProfileSeed seed;
    seed.playerName = "Fun Park";
    seed.email = "Ann@Example.com";
    seed.password = "secret1";
    seed.cash = 777;
    return services::backend::BackendSeeder(service_).Profile(seed);
  }();
  auto data = Ok("authenticateEmailPassword", {{"email", "ann@EXAMPLE.com"}, {"password", "secret1"}}, "");
  EXPECT_EQ(data["profileId"], seeded);
  EXPECT_EQ(data["playerName"], "Fun Park");
  EXPECT_EQ(data["currency"]["cash"]["balance"], 777);
  EXPECT_EQ(data["authenticationType"], "Email");

  // A wrong password for a known address and an address nobody has are told apart by their reason
  // codes.
  EXPECT_EQ(Refused("authenticateEmailPassword", {{"email", "ann@example.com"}, {"password", "secret2"}}),
            codes::kTokenDoesNotMatchUser);
  EXPECT_EQ(Refused("authenticateEmailPassword", {{"email", "bob@example.com"}, {"password", "secret1"}}),
            codes::kEmailNotFound);
}

TEST_F(AuthenticationTest, EmailSignInWithForceCreateMakesAProfileAndAVerificationMail) {
  auto data = Ok("authenticateEmailPassword",
                 {{"email", "new@example.com"}, {"password", "secret1"}, {"forceCreate", true}}, "");
  EXPECT_EQ(data["newUser"], "true");
  service_.Transact([&](BackendStores& stores, int64_t) {
    auto mails = stores.outbox.All();
    // Inside a lambda ASSERT_EQ leaves only the lambda, which is enough here to protect the
    // mails[0] reads below. Exactly one mail also rules out a duplicate.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].kind, "verification");
    EXPECT_EQ(mails[0].profileId, data["profileId"].get<std::string>());
  });
}

// Two accounts share one password on purpose: if the stored secrets came out equal, the hash would
// depend on the password alone.
TEST_F(AuthenticationTest, PasswordsAreStoredOnlyAsSaltedSlowHashes) {
  SignedIn me = SignInAnonymous("device-1");
  Ok("attachEmailIdentity", {{"email", "ann@example.com"}, {"password", "hunter22"}}, me.sessionId);
  SignedIn other = SignInAnonymous("device-2");
  Ok("attachEmailIdentity", {{"email", "bob@example.com"}, {"password", "hunter22"}}, other.sessionId);
  service_.Transact([&](BackendStores& stores, int64_t) {
    const auto ann = stores.identities.Find("Email", "ann@example.com");
    const auto bob = stores.identities.Find("Email", "bob@example.com");
    // Guards the dereferences below, since Find gives an empty result for an unknown identity.
    ASSERT_TRUE(ann && bob);
    EXPECT_EQ(ann->secret.find("hunter22"), std::string::npos);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the
    // secret starts with this prefix.
    EXPECT_EQ(ann->secret.rfind("pbkdf2-sha256$1000$", 0), 0u) << ann->secret;
    EXPECT_NE(ann->secret, bob->secret);  // salted
  });
}

}  // namespace
}  // namespace kivra::test
