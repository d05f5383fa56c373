// Attaching, detaching and listing e-mail identities, and the mail outbox.

#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "services/backend/BackendStores.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using services::backend::BackendStores;
using services::backend::OutboxMail;

// Checks how e-mail identities are attached to, listed on and detached from a profile, and which
// mails this leaves in the outbox. Every test starts from an anonymous sign-in, attaches an
// address in that session, then tries sign-in, reset or detach with it. Replies show what a client
// sees, while the outbox is read straight from the stores.
class IdentityTest : public ServiceFixture {
 protected:
  // The stores are handed over only inside the Transact callback, so the mails are copied into a
  // local vector that outlives it. They come back in sending order, which lets tests index them.
  std::vector<OutboxMail> Outbox() {
    std::vector<OutboxMail> mails;
    service_.Transact([&](BackendStores& stores, int64_t) { mails = stores.outbox.All(); });
    return mails;
  }
};

TEST_F(IdentityTest, AttachingAnAddressSendsAVerificationMailAndAllowsSigningIn) {
  SignedIn me = SignInAnonymous("device-1");
  Ok("attachEmailIdentity", {{"email", "Ann@Example.com"}, {"password", "secret1"}}, me.sessionId);
  auto mails = Outbox();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].kind, "verification");
  // The mail keeps the capitals as they were typed, while the sign-in below succeeds in lower
  // case: addresses are stored as given but compared without regard to case.
  EXPECT_EQ(mails[0].address, "Ann@Example.com");
  EXPECT_EQ(mails[0].profileId, me.profileId);
  // Signing in by e-mail needs no session, hence the empty one, and must lead back to the profile
  // the address was attached to.
  auto signedIn = Ok("authenticateEmailPassword", {{"email", "ann@example.com"}, {"password", "secret1"}}, "");
  EXPECT_EQ(signedIn["profileId"], me.profileId);
}

TEST_F(IdentityTest, AttachingRefusalsTellWhyWithoutChangingAnything) {
  SignedIn ann = SignInAnonymous("device-1");
  Ok("attachEmailIdentity", {{"email", "ann@example.com"}, {"password", "secret1"}}, ann.sessionId);
  SignedIn bob = SignInAnonymous("device-2");
  // One refused attempt; "why" is printed on failure, since the expectation inside the loop would
  // not otherwise tell which case broke.
  struct Case {
    const char* why;
    std::string session;
    engine::Json data;
    int code;
  };
  // The first two cases differ in the password: the right one shows that the caller owns the other
  // profile too and gets kMergeProfiles, a wrong one gets kTokenDoesNotMatchUser. Ann's two cases
  // share one code, so a profile holds at most one address, be it the same or a new one.
  const Case cases[] = {
      {"another profile's address with its password",
       bob.sessionId,
       {{"email", "ANN@example.com"}, {"password", "secret1"}},
       codes::kMergeProfiles},
      {"another profile's address with a wrong password",
       bob.sessionId,
       {{"email", "ann@example.com"}, {"password", "wrong99"}},
       codes::kTokenDoesNotMatchUser},
      {"the address is already on this profile",
       ann.sessionId,
       {{"email", "ann@example.com"}, {"password", "secret1"}},
       codes::kIdentityExists},
      {"the profile already has an address",
       ann.sessionId,
       {{"email", "ann2@example.com"}, {"password", "secret1"}},
       codes::kIdentityExists},
      {"no session", "", {{"email", "bob@example.com"}, {"password", "secret1"}}, codes::kNoSession},
  };
  for (const Case& c : cases) EXPECT_EQ(Refused("attachEmailIdentity", c.data, c.session), c.code) << c.why;
  // The single mail is from ann's successful attach; none of the refusals may queue another.
  EXPECT_EQ(Outbox().size(), 1u);
}

TEST_F(IdentityTest, IdentitiesListInAttachOrderWithTheCallersOwnDevice) {
  SignedIn me = SignInAnonymous("device-1");
  Ok("attachEmailIdentity", {{"email", "ann@example.com"}, {"password", "secret1"}}, me.sessionId);
  // A second device restores the profile: e-mail sign-in, then its anonymous sign-in.
  auto email = Ok("authenticateEmailPassword", {{"email", "ann@example.com"}, {"password", "secret1"}}, "");
  // The profile id and the e-mail session together let the new device join the existing profile;
  // the plain sign-ins elsewhere, without them, start a profile for each new device.
  SignedIn second = SignInAnonymous("device-2", me.profileId, email["sessionId"].get<std::string>());
  ASSERT_EQ(second.profileId, me.profileId);

  auto mine = Ok("getIdentities", engine::Json::object(), me.sessionId);
  // The whole text is compared because member order counts: Anonymous was attached first, Email
  // second.
  EXPECT_EQ(mine.dump(), R"({"identities":{"Anonymous":"device-1","Email":"ann@example.com"}})");
  // The profile now has two devices but the list has one Anonymous member, so it shows the device
  // of the asking session.
  auto theirs = Ok("getIdentities", engine::Json::object(), second.sessionId);
  EXPECT_EQ(theirs["identities"]["Anonymous"], "device-2");
}

TEST_F(IdentityTest, DetachingNeedsTheCallersOwnAddress) {
  SignedIn ann = SignInAnonymous("device-1");
  Ok("attachEmailIdentity", {{"email", "ann@example.com"}, {"password", "secret1"}}, ann.sessionId);
  SignedIn bob = SignInAnonymous("device-2");
  EXPECT_EQ(
      Refused("detachEmailIdentity", {{"email", "ann@example.com"}, {"continueAsAnonymous", true}}, bob.sessionId),
      codes::kIdentityNotFound);
  // Same session and same address as the accepted call below, so the flag decides: false is
  // refused with kLastIdentity, true lets the detach go ahead.
  EXPECT_EQ(
      Refused("detachEmailIdentity", {{"email", "ann@example.com"}, {"continueAsAnonymous", false}}, ann.sessionId),
      codes::kLastIdentity);
  Ok("detachEmailIdentity", {{"email", "Ann@Example.com"}, {"continueAsAnonymous", true}}, ann.sessionId);
  // The password is still the right one, so kEmailNotFound shows that the address itself is gone.
  EXPECT_EQ(Refused("authenticateEmailPassword", {{"email", "ann@example.com"}, {"password", "secret1"}}),
            codes::kEmailNotFound);
}

TEST_F(IdentityTest, AResetSendsAMailToAKnownAddressOnly) {
  SignedIn ann = SignInAnonymous("device-1");
  Ok("attachEmailIdentity", {{"email", "Ann@Example.com"}, {"password", "secret1"}}, ann.sessionId);
  SignedIn bob = SignInAnonymous("device-2");
  // Bob asks for a reset of ann's address and succeeds: the caller need not own it.
  Ok("resetEmailPassword", {{"email", "ann@example.com"}}, bob.sessionId);
  EXPECT_EQ(Refused("resetEmailPassword", {{"email", "nobody@example.com"}}, bob.sessionId), codes::kEmailNotFound);
  auto mails = Outbox();
  // One verification mail from the attach plus one reset mail; the refused request for an unknown
  // address adds nothing. ASSERT stops here if the count is off, because mails[1] would be out of
  // range.
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails[1].kind, "reset");
  // The address is the one stored at attach time, not the lower-case text of the request, and the
  // profile is ann's, not that of bob, who asked.
  EXPECT_EQ(mails[1].address, "Ann@Example.com");
  EXPECT_EQ(mails[1].profileId, ann.profileId);
}

}  // namespace
}  // namespace kivra::test
