// E-mail accounts: linking, restoring on another device, password resets and identities.

#include "online/cloud/AccountEmailPassword.h"

#include <gtest/gtest.h>

#include "CloudFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/cloud/CloudErrorCodes.h"
#include "online/cloud/CloudJson.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using engine::Json;
using namespace ZT::Cloud::API;

// Link and Restore run one call each and step until it answers. The callbacks hold a pointer to
// the local capture, so the answer must have arrived before the capture is returned.
class AccountEmailPasswordTest : public CloudFixture {
 protected:
  static std::shared_ptr<AccountEmailPassword> Account(const std::string& email, const std::string& password) {
    // Each call gets a fresh account, because handing one over to the cloud clears its password
    // and it could not be used a second time.
    auto account = std::make_shared<AccountEmailPassword>();
    account->SetCredentials(email, password);
    return account;
  }
  Captured<CloudResult> Link(const std::string& email, const std::string& password) {
    Captured<CloudResult> c;
    ztCloud::LinkAccount(Account(email, password), c.ok(), c.failed());
    EXPECT_TRUE(Wait(c));
    return c;
  }
  Captured<CloudResult> Restore(const std::string& email, const std::string& password) {
    Captured<CloudResult> c;
    ztCloud::RestoreAccount(Account(email, password), c.ok(), c.failed());
    EXPECT_TRUE(Wait(c));
    return c;
  }
  // A second device: the same store, no stored ids.
  void NewDevice() {
    // Wiping the prefs drops the stored anonymous id, so the next sign-in creates another profile.
    // The wipe is saved before the relaunch so that the new launch starts without the ids; the
    // backend's accounts survive it.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    Relaunch();
  }
  static std::string ProfileOf(const CloudResult& r) {
    // Missing or unreadable JSON gives an empty string, so comparing two failed results would find
    // them equal; the tests compare against an id known to exist.
    auto reply = CloudJson::Parse(r.jsonData.value_or(""));
    return reply ? CloudJson::Text(CloudJson::Member(CloudJson::Data(*reply), "profileId")) : "";
  }
  // A profile with a name, some cash spent and a linked address; returns its id.
  std::string LinkedProfile() {
    // The sign-in comes first because naming and linking need a session. The address is linked in
    // mixed case, which lets later tests look it up in other spellings, and linking leaves one
    // verification mail in the outbox.
    SignIn();
    Captured<CloudResult> named;
    ztCloud::UpdateUserName("Fun Park", named.ok(), named.failed());
    Wait(named);
    EXPECT_TRUE(Link("Ann@Example.com", "secret1").value.has_value());
    return ztCloud::CloudUserId();
  }
};

TEST_F(AccountEmailPasswordTest, WithoutASessionTheIdentityAnswersRequiresAuthenticationAtOnce) {
  auto account = Account("ann@example.com", "secret1");
  std::vector<CloudResult> failures;
  auto failed = [&](const CloudResult& r) { failures.push_back(r); };
  // All three methods of the identity and the ztCloud entry point are called without a success
  // callback; each must report through the failure callback before it returns.
  account->LinkAccount(nullptr, failed);
  account->RemoveAccount(nullptr, failed);
  account->AuthenticateInCloud(nullptr, failed);
  ztCloud::LinkAccount(account, nullptr, failed);
  ASSERT_EQ(failures.size(), 4u);  // within the calls
  for (const auto& r : failures) {
    EXPECT_EQ(r.errorCode, CloudErrorCodes::CLIENT_ERROR);
    EXPECT_EQ(r.errorMessage, "Requires Authentication");
    EXPECT_FALSE(r.jsonData.has_value());
  }
  // Steps a few frames so that a request queued for later would show up in the log as well.
  h_.Step(3);
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(account->hasPassword());  // nothing was sent
}

TEST_F(AccountEmailPasswordTest, LinkingAttachesTheAddressWithoutStampingTheSession) {
  SignIn();
  // Moves the clock away from the sign-in, so that a stamp made by the linking would differ from
  // the saved one.
  h_.StepSeconds(2);
  const int64_t stamp = State()._lastApiCall;
  auto account = Account("Ann@Example.com", "secret1");
  Captured<CloudResult> c;
  ztCloud::LinkAccount(account, c.ok(), c.failed());
  // Checked before Wait: the password is gone as soon as the call returns, not only once the
  // answer arrives.
  EXPECT_FALSE(account->hasPassword());  // cleared once handed over
  ASSERT_TRUE(Wait(c));
  ASSERT_TRUE(c.value.has_value());
  EXPECT_EQ(c.value->jsonData, R"({"data":{},"status":200})");
  EXPECT_EQ(State()._lastApiCall, stamp);
  const auto mails = Backend().Outbox();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].kind, "verification");
  EXPECT_EQ(mails[0].address, "Ann@Example.com");
  EXPECT_EQ(mails[0].profileId, ztCloud::CloudUserId());
  // The request log keeps the field but replaces its value, and the engine log must not contain
  // the password either.
  EXPECT_EQ(Requests().Last("attachEmailIdentity")->request["password"], "<redacted>");
  EXPECT_FALSE(h_.log().Contains("secret1"));
}

TEST_F(AccountEmailPasswordTest, LinkingAnotherProfilesAddressGivesTheAccountScreensCodes) {
  LinkedProfile();
  NewDevice();
  SignIn();
  // The address belongs to the first device's profile and matches despite the different case. The
  // right password proves ownership and gives the merge code 40212; the wrong one gives 40307, so
  // the screen can tell the two situations apart.
  auto merge = Link("ann@example.com", "secret1");
  ASSERT_TRUE(merge.failure.has_value());
  EXPECT_EQ(merge.failure->errorCode, CloudErrorCodes::MERGE_PROFILES);
  EXPECT_EQ(merge.failure->errorCode, 40212);
  EXPECT_EQ(merge.failure->jsonData, merge.failure->errorMessage);
  auto wrong = Link("ann@example.com", "secret2");
  ASSERT_TRUE(wrong.failure.has_value());
  EXPECT_EQ(wrong.failure->errorCode, CloudErrorCodes::TOKEN_DOES_NOT_MATCH_USER);
  EXPECT_EQ(wrong.failure->errorCode, 40307);
}

TEST_F(AccountEmailPasswordTest, RestoringOnASecondDeviceMakesTheProfileThisDevicesOwn) {
  const std::string original = LinkedProfile();
  NewDevice();
  // This sign-in gives the wiped device a profile of its own, which the restore then has to
  // replace.
  const std::string interim = ProfileOf(SignIn());
  ASSERT_NE(interim, original);
  // Read after the sign-in, because NewDevice deleted the earlier id and a new one is stored only
  // then.
  const std::string device = engine::PlayerPrefs::GetString("bc.anonymousId");

  auto restored = Restore("ann@example.com", "secret1");
  ASSERT_TRUE(restored.value.has_value()) << restored.failure->errorMessage;
  auto reply = CloudJson::Parse(*restored.value->jsonData);
  EXPECT_EQ((*reply)["data"]["profileId"], original);
  EXPECT_EQ((*reply)["data"]["playerName"], "Fun Park");
  // Equals the fixture's startingCash, so the profile's balance came back with its name.
  EXPECT_EQ((*reply)["data"]["currency"]["cash"]["balance"], 5000);
  EXPECT_EQ(State()._authenticationData, restored.value->jsonData);
  EXPECT_EQ(ztCloud::CloudUserId(), original);
  EXPECT_TRUE(ztCloud::IsAuthenticated());
  // The last request of the restore is an anonymous sign-in that pairs this device's unchanged id
  // with the original profile's id. That pairing is what lets later anonymous sign-ins reach the
  // restored profile.
  const auto* second = Requests().Last("authenticateAnonymous");
  EXPECT_EQ(second->request["anonymousId"], device);  // no id reset
  EXPECT_EQ(second->request["profileId"], original);

  // The device now belongs to the restored profile, across launches too.
  Relaunch();
  EXPECT_EQ(ProfileOf(SignIn()), original);
}

TEST_F(AccountEmailPasswordTest, RestoringWithoutALiveSessionSignsInFirst) {
  LinkedProfile();
  NewDevice();
  // Drops what came before, so the list below holds the restore's own requests: a sign-in for the
  // session, the e-mail check that finds the profile, and the anonymous sign-in that ties the
  // device to it.
  Requests().Clear();
  auto restored = Restore("ann@example.com", "secret1");
  ASSERT_TRUE(restored.value.has_value());
  EXPECT_EQ(Requests().Operations(),
            (std::vector<std::string>{"authenticateAnonymous", "authenticateEmailPassword", "authenticateAnonymous"}));
}

TEST_F(AccountEmailPasswordTest, AWrongPasswordOrUnknownAddressChangesNothing) {
  const std::string original = LinkedProfile();
  NewDevice();
  const CloudResult before = SignIn();
  const std::string interim = ProfileOf(before);
  // The two failures carry different codes: a wrong password for a known address gives 40307, an
  // address nobody linked gives kEmailNotFound. Neither may touch the profile id, the stored reply
  // or the session.
  auto wrong = Restore("ann@example.com", "nope");
  ASSERT_TRUE(wrong.failure.has_value());
  EXPECT_EQ(wrong.failure->errorCode, 40307);
  auto unknown = Restore("bob@example.com", "secret1");
  ASSERT_TRUE(unknown.failure.has_value());
  EXPECT_EQ(unknown.failure->errorCode, codes::kEmailNotFound);
  EXPECT_EQ(ztCloud::CloudUserId(), interim);
  EXPECT_EQ(State()._authenticationData, before.jsonData);
  EXPECT_TRUE(ztCloud::IsAuthenticated());
}

TEST_F(AccountEmailPasswordTest, ARestoreWhoseAnonymousStepFailsPutsTheOldProfileBack) {
  const std::string original = LinkedProfile();
  NewDevice();
  const CloudResult before = SignIn();
  const std::string interim = ProfileOf(before);
  // The session is live, so the restore's first anonymous sign-in is the one after the e-mail
  // check. Failing just one call hits that step and lets the SignIn below succeed with the same
  // operation.
  Backend().FailOperation("authenticateAnonymous", 90001, "No network connection", 1);
  auto restored = Restore("ann@example.com", "secret1");
  ASSERT_TRUE(restored.failure.has_value());
  EXPECT_EQ(restored.failure->errorCode, 90001);
  // By now the e-mail step has already succeeded for the other profile, so the id and the stored
  // reply must be put back together; a mix would pair one profile's id with another's data.
  EXPECT_EQ(ztCloud::CloudUserId(), interim);
  EXPECT_EQ(State()._authenticationData, before.jsonData);
  EXPECT_FALSE(ztCloud::IsAuthenticated());  // the session lapsed
  // The next gated call signs in again, consistently, to this device's profile.
  EXPECT_EQ(ProfileOf(SignIn()), interim);
  // Without this the checks against the interim profile would prove nothing, as both ids could be
  // the same.
  EXPECT_NE(interim, original);
}

TEST_F(AccountEmailPasswordTest, AResetNeedsAnAddressAndPassesTheSignInFirst) {
  LinkedProfile();
  NewDevice();
  AccountEmailPassword account;
  std::optional<CloudResult> empty;
  // An empty address is refused within the call, before any sign-in, so no request follows in the
  // next frames.
  account.ResetPassword("", nullptr, [&](const CloudResult& r) { empty = r; });
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->errorCode, 1000000);
  EXPECT_EQ(empty->errorMessage, "Must have a email string");
  h_.Step(3);
  EXPECT_TRUE(Requests().empty());

  // No live session: the reset signs in, then sends, and does not stamp the session itself.
  bool sent = false;
  account.ResetPassword(
      "ANN@example.com", [&] { sent = true; }, nullptr);
  EXPECT_EQ(account.email(), "ANN@example.com");
  ASSERT_TRUE(h_.StepUntil([&] { return sent; }, 10));
  EXPECT_EQ(Requests().Operations(), (std::vector<std::string>{"authenticateAnonymous", "resetEmailPassword"}));
  const auto mails = Backend().Outbox();
  // The first mail is the verification from LinkedProfile, so the reset is at index 1. It goes to
  // the address as it was linked, not as typed here, while the account object keeps the typed
  // spelling.
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails[1].kind, "reset");
  EXPECT_EQ(mails[1].address, "Ann@Example.com");

  std::optional<CloudResult> unknown;
  // The session is live from the first reset, so this failure comes from the address lookup and
  // not from signing in.
  account.ResetPassword("bob@example.com", nullptr, [&](const CloudResult& r) { unknown = r; });
  ASSERT_TRUE(h_.StepUntil([&] { return unknown.has_value(); }, 10));
  EXPECT_EQ(unknown->errorCode, codes::kEmailNotFound);
}

TEST_F(AccountEmailPasswordTest, IdentitiesListTheTypesInOrderAndFindTheAddressInAnyCase) {
  LinkedProfile();
  // Lets time pass after linking, so a stamp equal to the current time can only come from the
  // identities call.
  h_.StepSeconds(3);
  Captured<AccountIdentities> ids;
  ztCloud::GetAccountIdentities(ids.ok(), ids.failed());
  ASSERT_TRUE(Wait(ids));
  ASSERT_TRUE(ids.value.has_value());
  EXPECT_EQ(ids.value->accountServices, (std::vector<std::string>{"Anonymous", "Email"}));
  EXPECT_EQ(ids.value->email, "Ann@Example.com");
  EXPECT_EQ(ids.value->profileId, ztCloud::CloudUserId());
  EXPECT_EQ(ids.value->deviceAnonymousId, engine::PlayerPrefs::GetString("bc.anonymousId"));
  EXPECT_EQ(State()._lastApiCall, Immune());  // stamped

  // A sorted list would put "EMAIL" before "Facebook", so this reply shows that the order is the
  // reply's own. The type keeps its spelling in the list, yet its address is still found.
  Backend().SetCannedReply("getIdentities",
                           {200, 0, R"({"data":{"identities":{"Facebook":"f1","EMAIL":"x@y.z"}},"status":200})"});
  Captured<AccountIdentities> odd;
  ztCloud::GetAccountIdentities(odd.ok(), odd.failed());
  ASSERT_TRUE(Wait(odd));
  EXPECT_EQ(odd.value->accountServices, (std::vector<std::string>{"Facebook", "EMAIL"}));
  EXPECT_EQ(odd.value->email, "x@y.z");
}

}  // namespace
}  // namespace kivra::test
