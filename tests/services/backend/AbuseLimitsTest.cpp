// The backend's abuse limits: mails per address and per profile, wrong passwords per identity
// and per device, and moving a device id onto a profile. Each refuses with its reason code,
// changes nothing, and lets the request through once its window has passed on the server's
// clock (stepped here).

#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "services/backend/BackendStores.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

using engine::Json;
namespace codes = services::backend::ReasonCodes;

constexpr int64_t kSecond = 1000;
constexpr int64_t kHour = 3600 * kSecond;

class AbuseLimitsTest : public ServiceFixture {
 protected:
  // A profile with the address and password, signed in by its e-mail.
  SignedIn Account(const std::string& email, const std::string& password = "right-pass") {
    Json data = Ok("authenticateEmailPassword", {{"email", email}, {"password", password}, {"forceCreate", true}}, "");
    return SignedIn{data.value("profileId", ""), data.value("sessionId", ""), data};
  }
  int SignIn(const std::string& email, const std::string& password, const std::string& session = "") {
    auto reply = Call("authenticateEmailPassword", {{"email", email}, {"password", password}}, session);
    return reply.ok() ? 0 : reply.reasonCode;
  }
  size_t Mails() {
    size_t n = 0;
    service_.Transact([&n](services::backend::BackendStores& stores, int64_t) { n = stores.outbox.All().size(); });
    return n;
  }
};

TEST_F(AbuseLimitsTest, ResetMailsStopAtTheLimitPerAddressUntilTheHourHasPassed) {
  Account("victim@example.com");  // its verification mail counts for the address
  SignedIn asker = SignInAnonymous("device-asker");
  EXPECT_EQ(Mails(), 1u);
  now_ += 5 * kSecond;
  Ok("resetEmailPassword", {{"email", "victim@example.com"}}, asker.sessionId);
  now_ += 5 * kSecond;
  Ok("resetEmailPassword", {{"email", "VICTIM@example.com"}}, asker.sessionId);  // the same address
  EXPECT_EQ(Mails(), 3u);
  // The fourth within the hour is refused, from whichever profile, and sends nothing.
  EXPECT_EQ(Refused("resetEmailPassword", {{"email", "victim@example.com"}}, asker.sessionId), codes::kTooManyMails);
  SignedIn other = SignInAnonymous("device-other");
  EXPECT_EQ(Refused("resetEmailPassword", {{"email", "victim@example.com"}}, other.sessionId), codes::kTooManyMails);
  EXPECT_EQ(Mails(), 3u);
  // An hour after the first mail, one more may go.
  now_ += kHour - 10 * kSecond;
  other = SignInAnonymous("device-other");  // the idle session has ended meanwhile
  Ok("resetEmailPassword", {{"email", "victim@example.com"}}, other.sessionId);
  EXPECT_EQ(Refused("resetEmailPassword", {{"email", "victim@example.com"}}, other.sessionId), codes::kTooManyMails);
  EXPECT_EQ(Mails(), 4u);
}

TEST_F(AbuseLimitsTest, MailsStopAtTheLimitPerAskingProfile) {
  Reopen([](services::backend::BackendOptions& o) {
    o.mailsPerAddressPerHour = 100;
    o.mailsPerProfilePerHour = 2;
  });
  for (const char* address : {"a@example.com", "b@example.com", "c@example.com"}) Account(address);
  SignedIn asker = SignInAnonymous("device-asker");
  Ok("resetEmailPassword", {{"email", "a@example.com"}}, asker.sessionId);
  Ok("resetEmailPassword", {{"email", "b@example.com"}}, asker.sessionId);
  EXPECT_EQ(Refused("resetEmailPassword", {{"email", "c@example.com"}}, asker.sessionId), codes::kTooManyMails);
  // Verification mails count too: attaching an address is refused and attaches nothing.
  EXPECT_EQ(Refused("attachEmailIdentity", {{"email", "mine@example.com"}, {"password", "secret-1"}}, asker.sessionId),
            codes::kTooManyMails);
  EXPECT_EQ(Ok("getIdentities", Json::object(), asker.sessionId)["identities"].count("Email"), 0u);
  // Another profile is not held back.
  SignedIn other = SignInAnonymous("device-other");
  Ok("resetEmailPassword", {{"email", "c@example.com"}}, other.sessionId);
  now_ += kHour;
  asker = SignInAnonymous("device-asker");  // the idle session has ended meanwhile
  Ok("attachEmailIdentity", {{"email", "mine@example.com"}, {"password", "secret-1"}}, asker.sessionId);
}

TEST_F(AbuseLimitsTest, WrongPasswordsGrowTheDelayThenLockAndTheRightPasswordWorksAfterTheLock) {
  Account("me@example.com");
  // Three wrong passwords are answered at once.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SignIn("me@example.com", "guess"), codes::kTokenDoesNotMatchUser) << i;
  // Then each wrong one makes the next try wait: 2 s, 4 s, 8 s, ... Even the right password
  // waits, and a refused try counts nothing.
  int64_t wait = 2 * kSecond;
  for (int failures = 3; failures < 10; ++failures, wait *= 2) {
    EXPECT_EQ(SignIn("me@example.com", "right-pass"), codes::kSignInDelayed) << failures;
    now_ += wait - 1;
    EXPECT_EQ(SignIn("me@example.com", "guess"), codes::kSignInDelayed) << failures;
    now_ += 1;
    EXPECT_EQ(SignIn("me@example.com", "guess"), codes::kTokenDoesNotMatchUser) << failures;
  }
  // The tenth wrong password locks the address for 15 minutes.
  now_ += kHour / 4 - 1;
  EXPECT_EQ(SignIn("me@example.com", "right-pass"), codes::kSignInLocked);
  now_ += 1;
  EXPECT_EQ(SignIn("me@example.com", "right-pass"), 0);
  // The right password ended the streak: wrong ones are answered at once again.
  EXPECT_EQ(SignIn("me@example.com", "guess"), codes::kTokenDoesNotMatchUser);
  EXPECT_EQ(SignIn("me@example.com", "right-pass"), 0);
}

TEST_F(AbuseLimitsTest, WrongPasswordsCountPerDeviceAcrossAddresses) {
  Reopen([](services::backend::BackendOptions& o) {
    o.passwordFreeFailures = 2;
    o.passwordLockFailures = 3;
    o.passwordLockSeconds = 60;
  });
  for (const char* address : {"a@example.com", "b@example.com", "c@example.com", "d@example.com"}) Account(address);
  SignedIn guesser = SignInAnonymous("device-guesser");
  // One wrong password on each of three addresses: the device's streak reaches the lock.
  EXPECT_EQ(SignIn("a@example.com", "guess", guesser.sessionId), codes::kTokenDoesNotMatchUser);
  EXPECT_EQ(SignIn("b@example.com", "guess", guesser.sessionId), codes::kTokenDoesNotMatchUser);
  now_ += 2 * kSecond;
  EXPECT_EQ(SignIn("c@example.com", "guess", guesser.sessionId), codes::kTokenDoesNotMatchUser);
  EXPECT_EQ(SignIn("d@example.com", "right-pass", guesser.sessionId), codes::kSignInLocked);
  // The addresses themselves are not locked by one wrong password each.
  SignedIn owner = SignInAnonymous("device-owner");
  EXPECT_EQ(SignIn("d@example.com", "right-pass", owner.sessionId), 0);
  // Once the lock has passed the device may try again; an unknown address counts as a wrong
  // password, so guessing addresses is no way around the limit.
  now_ += 60 * kSecond;
  EXPECT_EQ(SignIn("nobody@example.com", "guess", guesser.sessionId), codes::kEmailNotFound);
  EXPECT_EQ(SignIn("a@example.com", "right-pass", guesser.sessionId), 0);
}

TEST_F(AbuseLimitsTest, AttachingAnotherProfilesAddressIsLimitedLikeASignIn) {
  Reopen([](services::backend::BackendOptions& o) {
    o.passwordFreeFailures = 1;
    o.passwordLockFailures = 2;
    o.passwordLockSeconds = 30;
  });
  Account("taken@example.com");
  SignedIn prober = SignInAnonymous("device-prober");
  const Json wrong{{"email", "taken@example.com"}, {"password", "guess-1"}};
  const Json right{{"email", "taken@example.com"}, {"password", "right-pass"}};
  EXPECT_EQ(Refused("attachEmailIdentity", wrong, prober.sessionId), codes::kTokenDoesNotMatchUser);
  EXPECT_EQ(Refused("attachEmailIdentity", wrong, prober.sessionId), codes::kSignInDelayed);
  now_ += 2 * kSecond;
  EXPECT_EQ(Refused("attachEmailIdentity", wrong, prober.sessionId), codes::kTokenDoesNotMatchUser);
  EXPECT_EQ(Refused("attachEmailIdentity", right, prober.sessionId), codes::kSignInLocked);
  now_ += 30 * kSecond;
  EXPECT_EQ(Refused("attachEmailIdentity", right, prober.sessionId), codes::kMergeProfiles);
}

TEST_F(AbuseLimitsTest, MovingADeviceToAProfileNeedsAFreshEmailSignIn) {
  SignedIn owner = Account("owner@example.com");
  SignedIn first = SignInAnonymous("device-1", owner.profileId, owner.sessionId);
  EXPECT_EQ(first.profileId, owner.profileId);  // the restore right after the e-mail sign-in

  // A live anonymous session of the profile (say a stolen one) does not move a new device id.
  EXPECT_EQ(Refused("authenticateAnonymous", {{"anonymousId", "device-thief"}, {"profileId", owner.profileId}},
                    first.sessionId),
            codes::kProofTooOld);
  // Nor does an e-mail sign-in older than the proof window (5 minutes by default).
  SignInAnonymous("device-2");
  Json proved = Ok("authenticateEmailPassword", {{"email", "owner@example.com"}, {"password", "right-pass"}}, "");
  now_ += 301 * kSecond;
  EXPECT_EQ(Refused("authenticateAnonymous", {{"anonymousId", "device-2"}, {"profileId", owner.profileId}},
                    proved["sessionId"].get<std::string>()),
            codes::kProofTooOld);
  // Nothing moved: the devices still sign in to their own profiles.
  EXPECT_NE(SignInAnonymous("device-thief").profileId, owner.profileId);
  EXPECT_NE(SignInAnonymous("device-2").profileId, owner.profileId);
  // A fresh proof lets it through; the device then keeps the profile by its own id.
  proved = Ok("authenticateEmailPassword", {{"email", "owner@example.com"}, {"password", "right-pass"}}, "");
  now_ += 299 * kSecond;
  EXPECT_EQ(SignInAnonymous("device-2", owner.profileId, proved["sessionId"].get<std::string>()).profileId,
            owner.profileId);
  now_ += kHour;
  EXPECT_EQ(SignInAnonymous("device-2", owner.profileId).profileId, owner.profileId);
}

TEST_F(AbuseLimitsTest, LimitsAreSettingsCheckedWhenRead) {
  services::backend::BackendOptions o;
  std::string error;
  ASSERT_TRUE(o.Apply(Json::parse(R"({"mailsPerAddressPerHour": 1, "mailsPerProfilePerHour": 2,
      "passwordFreeFailures": 0, "passwordDelaySeconds": 5, "passwordLockFailures": 4, "passwordLockSeconds": 600,
      "deviceAttachProofSeconds": 60, "sessionTouchSeconds": 0})"),
                      error))
      << error;
  EXPECT_EQ(o.mailsPerAddressPerHour, 1);
  EXPECT_EQ(o.mailsPerProfilePerHour, 2);
  EXPECT_EQ(o.passwordFreeFailures, 0);
  EXPECT_EQ(o.passwordDelaySeconds, 5);
  EXPECT_EQ(o.passwordLockFailures, 4);
  EXPECT_EQ(o.passwordLockSeconds, 600);
  EXPECT_EQ(o.deviceAttachProofSeconds, 60);
  EXPECT_EQ(o.sessionTouchSeconds, 0);
  for (const char* bad :
       {R"({"mailsPerAddressPerHour": 0})", R"({"passwordLockSeconds": "900"})",
        R"({"passwordFreeFailures": 5, "passwordLockFailures": 5})", R"({"deviceAttachProofSeconds": -1})"}) {
    services::backend::BackendOptions before;
    EXPECT_FALSE(before.Apply(Json::parse(bad), error)) << bad;
    EXPECT_EQ(before.mailsPerAddressPerHour, 3) << bad;  // nothing changed
  }
}

}  // namespace
}  // namespace kivra::test
