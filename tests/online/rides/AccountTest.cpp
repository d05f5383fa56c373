// The rides service's account operations behind the account screen.

#include <gtest/gtest.h>

#include "RidesFixture.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/TRXOState.h"

namespace kivra::test {
namespace {

using TRX::Online::TRXO;
using ZT::Cloud::API::ztCloud;

class AccountTest : public RidesFixture {
 protected:
  // A profile elsewhere, secured with an address, with its own balances and level.
  std::string SecuredProfile() {
    // Created directly in the backend, so the client under test knows nothing of it. The balances
    // differ from the 5000 cash of the signed-in profile, which makes a restore visible, and 320
    // points put it at level 3.
    services::backend::ProfileSeed seed;
    seed.playerName = "Restored Park";
    seed.cash = 777;
    seed.diamonds = 9;
    seed.experiencePoints = 320;
    seed.email = "ann@example.com";
    seed.password = "secret1";
    return Seed().Profile(seed);
  }
};

TEST_F(AccountTest, TheParkNameIsChangedWithoutTheGateAndStored) {
  SignIn();
  // Drops the sign-in from the log, so the list below holds just what the rename sends.
  Requests().Clear();
  auto done = AwaitDone([](auto ok, auto failed) { TRXO::UpdateParkName("Coaster Kingdom", ok, failed); });
  EXPECT_TRUE(done.succeeded);
  EXPECT_EQ(Requests().Operations(), std::vector<std::string>{"updateUserName"});
  EXPECT_EQ(TRXO::GetParkName(), "Coaster Kingdom");
  // After the relaunch there is no session, so the name can only come from local storage.
  Relaunch();
  EXPECT_EQ(TRXO::GetParkName(), "Coaster Kingdom");
}

TEST_F(AccountTest, LinkingKeepsTheAddressButNeverThePassword) {
  // There is no session yet, so the gate first signs in and loads the level table; the link
  // request comes last.
  auto done = AwaitDone([](auto ok, auto failed) { TRXO::LinkEmailAccount("ann@example.com", "secret1", ok, failed); });
  EXPECT_TRUE(done.succeeded);
  EXPECT_EQ(Requests().Operations(),
            (std::vector<std::string>{"authenticateAnonymous", "getExperienceLevelsMetaData", "attachEmailIdentity"}));
  EXPECT_EQ(TRXO::GetCachedLinkedEmailAccount(), "ann@example.com");
  // Looks through every stored key, so the password would be found under whatever name it was
  // saved.
  for (const std::string& key : engine::Engine::Current().prefs().Keys())
    EXPECT_EQ(engine::PlayerPrefs::GetString(key).find("secret1"), std::string::npos) << key;
  EXPECT_FALSE(h_.log().Contains("secret1"));
}

TEST_F(AccountTest, LinkingAnAddressOfAnotherProfileGivesTheBackendsCodes) {
  SecuredProfile();
  // With the right password the address is refused because it belongs to another profile (40212).
  // The wrong password in the second attempt gives a different code (40307), so a caller can tell
  // the two apart.
  auto merge =
      AwaitDone([](auto ok, auto failed) { TRXO::LinkEmailAccount("ann@example.com", "secret1", ok, failed); });
  ASSERT_TRUE(merge.error.has_value());
  EXPECT_EQ(merge.error->errorCode, 40212);
  EXPECT_EQ(engine::Json::parse(merge.error->error)["reason_code"], 40212);
  auto wrong = AwaitDone([](auto ok, auto failed) { TRXO::LinkEmailAccount("ann@example.com", "nope22", ok, failed); });
  ASSERT_TRUE(wrong.error.has_value());
  EXPECT_EQ(wrong.error->errorCode, 40307);
  // The address is remembered only after a successful link.
  EXPECT_EQ(TRXO::GetCachedLinkedEmailAccount(), "");
}

TEST_F(AccountTest, RestoringLoadsTheRestoredProfileAndDropsTheCaches) {
  const std::string restored = SecuredProfile();
  SignIn();
  auto& s = RidesState();
  // Stand for caches filled for the first profile. They must be gone after the restore, or the
  // restored player would see the licences, favourites and followed parks of someone else.
  s._licenses = std::make_shared<TRX::Online::TRXO_CONTENT_LICENSE_LIST>();
  s._favsCache = std::make_shared<TRX::Online::TRXO_RIDE_LIST>();
  s._following = std::make_shared<TRX::Online::TRXO_PARK_LIST>();
  Requests().Clear();

  auto done =
      AwaitDone([](auto ok, auto failed) { TRXO::RestoreEmailAccount("ann@example.com", "secret1", ok, failed); });
  ASSERT_TRUE(done.succeeded) << done.error->error;
  EXPECT_EQ(ztCloud::CloudUserId(), restored);
  EXPECT_EQ(TRXO::cashAmount(), 777);
  EXPECT_EQ(TRXO::diamondAmount(), 9);
  EXPECT_EQ(TRXO::xpLevel(), 3);
  EXPECT_EQ(TRXO::GetParkName(), "Restored Park");
  EXPECT_EQ(TRXO::GetCachedLinkedEmailAccount(), "ann@example.com");
  // The analytics properties have to follow the restored profile too; they are kept as text.
  EXPECT_EQ(analytics()->properties["cash"], "777");
  EXPECT_EQ(analytics()->properties["xp_level"], "3");
  // Re-read on their next use; an empty licence map would have read as "owns nothing".
  EXPECT_FALSE(s._licenses);
  EXPECT_FALSE(s._favsCache);
  EXPECT_FALSE(s._following);
  // The level table was loaded at the sign-in and is not fetched again for the new profile.
  EXPECT_EQ(Requests().Count("getExperienceLevelsMetaData"), 0);
}

TEST_F(AccountTest, RestoringWithoutASessionSignsInThroughTheGateFirst) {
  SecuredProfile();
  auto done =
      AwaitDone([](auto ok, auto failed) { TRXO::RestoreEmailAccount("ann@example.com", "secret1", ok, failed); });
  ASSERT_TRUE(done.succeeded) << done.error->error;
  // The first two requests are the gate's own sign-in. The e-mail sign-in then switches the
  // profile, and a second authenticateAnonymous loads its data.
  EXPECT_EQ(Requests().Operations(), (std::vector<std::string>{"authenticateAnonymous", "getExperienceLevelsMetaData",
                                                               "authenticateEmailPassword", "authenticateAnonymous"}));
  EXPECT_EQ(TRXO::cashAmount(), 777);
}

TEST_F(AccountTest, AFailedRestoreChangesNothing) {
  SecuredProfile();
  SignIn();
  // Kept to show that a refused password leaves the current profile signed in, with its 5000 cash
  // and no linked address.
  const std::string before = ztCloud::CloudUserId();
  auto done =
      AwaitDone([](auto ok, auto failed) { TRXO::RestoreEmailAccount("ann@example.com", "wrong1", ok, failed); });
  ASSERT_TRUE(done.error.has_value());
  EXPECT_EQ(done.error->errorCode, 40307);
  EXPECT_EQ(ztCloud::CloudUserId(), before);
  EXPECT_EQ(TRXO::cashAmount(), 5000);
  EXPECT_EQ(TRXO::GetCachedLinkedEmailAccount(), "");
}

TEST_F(AccountTest, APasswordResetSendsTheMail) {
  SecuredProfile();
  auto done = AwaitDone([](auto ok, auto failed) { TRXO::ResetPasswordEmailAccount("ann@example.com", ok, failed); });
  EXPECT_TRUE(done.succeeded);
  const auto mails = Backend().Outbox();
  ASSERT_FALSE(mails.empty());
  EXPECT_EQ(mails.back().kind, "reset");
  // An empty address is refused with the fixed code 1000000 and plain text, not with error JSON
  // from the backend.
  auto empty = AwaitDone([](auto ok, auto failed) { TRXO::ResetPasswordEmailAccount("", ok, failed); });
  ASSERT_TRUE(empty.error.has_value());
  EXPECT_EQ(empty.error->errorCode, 1000000);
  EXPECT_EQ(empty.error->error, "Must have a email string");
}

TEST_F(AccountTest, ClearingTheCacheForgetsTheParkName) {
  // Written straight to the preference that GetParkName() reads, so no sign-in is needed.
  // ClearCache() has to remove this stored name as well as the lists held in memory.
  engine::PlayerPrefs::SetString("_parkname", "Saved Park");
  RidesState()._licenses = std::make_shared<TRX::Online::TRXO_CONTENT_LICENSE_LIST>();
  TRXO::ClearCache();
  EXPECT_EQ(TRXO::GetParkName(), "");
  EXPECT_FALSE(RidesState()._licenses);
}

}  // namespace
}  // namespace kivra::test
