// The content catalogue built into the app, the licences (read once, again after an account
// change), unlocking content with crowns, and cash offers.

#include <gtest/gtest.h>

#include "RidesFixture.h"
#include "online/cloud/ztCloud.h"
#include "services/backend/BackendStores.h"

namespace kivra::test {
namespace {

using engine::Json;
using TRX::Online::TRXO;
using TRX::Online::TRXO_CONTENT_LICENSE;

class ContentTest : public RidesFixture {
 protected:
  // The id is read after the sign-in because it belongs to the session. The helpers use it to look
  // into the backend's store directly, past the client's own copies.
  void SetUp() override {
    SignIn();
    me_ = ZT::Cloud::API::ztCloud::CloudUserId();
  }
  Outcome<TRXO_CONTENT_LICENSE> Purchase(const std::string& id, int price) {
    return AwaitValue<TRXO_CONTENT_LICENSE>(
        [&](auto ok, auto failed) { TRXO::PurchaseContentLicenses(id, price, ok, failed); });
  }
  // A user without the singleton gives null, which is passed on as it is, because there is no
  // "licenses" member to look up.
  Json StoredLicenses() {
    const Json data = StoredSingleton(me_, "trxContentLicenses");
    return data.is_null() ? data : data["licenses"];
  }
  // Licences that were not read yet (a null pointer) and an empty set both give an empty list
  // here. Tests that care about the difference check contentLicenses() themselves.
  std::vector<std::string> Held() {
    std::vector<std::string> ids;
    if (const auto* map = TRXO::contentLicenses())
      for (const auto& [id, license] : *map) ids.push_back(id);
    return ids;
  }

  std::string me_;
};

TEST_F(ContentTest, TheCatalogueIsReadOnceAndEachPropCarriesItsPacksId) {
  const auto& db = TRXO::contentDB();
  ASSERT_EQ(db.propPacks.size(), 3u);
  // Index 1 relies on the packs keeping the order of the built-in catalogue.
  const auto& city = *db.propPacks[1];
  EXPECT_EQ(city.packId, "city");
  EXPECT_EQ(city.assetBundle, "props_city");
  EXPECT_EQ(city.requiredXp, 3);
  EXPECT_EQ(city.unlockPrice, 20);
  ASSERT_EQ(city.props.size(), 2u);
  EXPECT_EQ(city.props[1]->propId, "lamp01");
  EXPECT_EQ(city.props[1]->packId, "city");  // its text names another pack
  EXPECT_EQ(db.propPacks[0]->props[2]->ps, 1);
  // The same address on a second call shows that the parsed catalogue is kept, so references into
  // it stay usable between calls.
  EXPECT_EQ(&TRXO::contentDB(), &db);
}

TEST_F(ContentTest, CrownsUnlockALicenceOnceAndTooFewCrownsUnlockNothing) {
  EXPECT_EQ(TRXO::contentLicenses(), nullptr);
  // The account holds 5 crowns, so a price of 6 is refused before any request: the count of
  // getSingleton below stays 0, and the licences are still unread.
  auto poor = Purchase("city", 6);
  ASSERT_TRUE(poor.error.has_value());
  EXPECT_EQ(poor.error->errorCode, 100000000);
  EXPECT_EQ(poor.error->error, "Insuffucient Currency");
  EXPECT_EQ(Requests().Count("getSingleton"), 0);

  // A price equal to the balance is accepted; the licences are read first.
  auto bought = Purchase("city", 5);
  ASSERT_TRUE(bought.value.has_value());
  EXPECT_EQ(bought.value->licenseId, "city");
  // The purchase may answer before all of its requests are through, so the test lets them finish
  // before comparing the local balance with the backend's.
  Settle();
  EXPECT_EQ(TRXO::diamondAmount(), 0);
  EXPECT_EQ(BalanceOf(me_, "diamonds"), 0);
  EXPECT_EQ(StoredLicenses(), Json({{"city", {{"licenseId", "city"}}}}));
  EXPECT_EQ(Held(), (std::vector<std::string>{"city"}));
  ASSERT_EQ(analytics()->events.size(), 1u);
  EXPECT_EQ(analytics()->events[0].first, "trx_purchaseLicense");
  EXPECT_EQ(analytics()->events[0].second.at(0).first, "content");
  EXPECT_EQ(analytics()->properties["diamonds"], "0");

  // Held already: nothing charged or written.
  Requests().Clear();
  // The crowns are used up by now, so a price of 0 is the only one the balance still covers.
  // Clearing the log beforehand keeps the first purchase's write and charge out of these checks.
  ASSERT_TRUE(Purchase("city", 0).value.has_value());
  EXPECT_EQ(Requests().Count("updateSingleton"), 0);
  EXPECT_TRUE(ScriptCalls("trxConsumeVC").empty());
}

TEST_F(ContentTest, AFailedWriteLeavesTheContentLockedAndARetryPays) {
  // The last argument limits the failure to one call, so the retry below meets a working store.
  // The balance stays at 5 after the failure, and only the successful retry takes 2, leaving 3.
  Backend().FailOperation("updateSingleton", 90601, "store failure", 1);
  auto failed = Purchase("nature", 2);
  ASSERT_TRUE(failed.error.has_value());
  EXPECT_TRUE(Held().empty());
  EXPECT_EQ(TRXO::diamondAmount(), 5);
  auto retried = Purchase("nature", 2);
  ASSERT_TRUE(retried.value.has_value());
  Settle();
  EXPECT_EQ(TRXO::diamondAmount(), 3);
  EXPECT_EQ(BalanceOf(me_, "diamonds"), 3);
}

TEST_F(ContentTest, AfterAnAccountChangeTheLicencesAreReadAgainNotOverwritten) {
  ASSERT_TRUE(Purchase("nature", 1).value.has_value());
  // Dropping the cache makes the licences unread again. Buying "city" must then fetch the stored
  // set first: writing a map built from nothing would replace "nature", and the stored size would
  // be 1 instead of 2.
  TRXO::ClearCache();
  EXPECT_EQ(TRXO::contentLicenses(), nullptr);
  ASSERT_TRUE(Purchase("city", 1).value.has_value());
  // The ids come back in key order, not in the order of purchase: "nature" was bought first.
  EXPECT_EQ(Held(), (std::vector<std::string>{"city", "nature"}));
  EXPECT_EQ(StoredLicenses().size(), 2u);

  // A user without the singleton holds an empty map once read.
  Seed().Singleton(me_, "trxContentLicenses", Json::object());
  ASSERT_TRUE(AwaitDone([](auto ok, auto failed) { TRXO::RefreshContentLicenses(ok, failed); }).succeeded);
  ASSERT_NE(TRXO::contentLicenses(), nullptr);
  EXPECT_TRUE(Held().empty());
}

TEST_F(ContentTest, OffersAreCheckedAtOnceAndAClaimGrantsTheCashAndMarksTheOffer) {
  std::optional<TRX::Online::TRXO_OFFER> offer;
  // The result is checked without waiting, so the callback has to run inside the call. An offer
  // with no id and 0 cash means that there is nothing to claim.
  TRXO::CheckForCashGift([&](const TRX::Online::TRXO_OFFER& o) { offer = o; }, nullptr);
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->totalCash, 0);
  EXPECT_FALSE(offer->id.has_value());
  int answers = 0;
  // Claiming an offer without an id calls neither callback, so a caller must not wait for an
  // answer. Settling before the check gives a late answer the chance to be counted.
  TRXO::ClaimOffer(
      *offer, [&] { ++answers; }, [&](const auto&) { ++answers; });
  Settle();
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(ScriptCalls("trxRewardEarnings").empty());

  // The grant adds 5000 to the 5000 the account starts with. The claim is recorded as a licence
  // under the offer's id, in the same stored map as the content licences.
  TRX::Online::TRXO_OFFER gift;
  gift.id = "gift-1";
  gift.totalCash = 5000;
  ASSERT_TRUE(AwaitDone([&](auto ok, auto failed) { TRXO::ClaimOffer(gift, ok, failed); }).succeeded);
  EXPECT_EQ(BalanceOf(me_, "cash"), 10000);
  EXPECT_EQ(StoredLicenses()["gift-1"]["licenseId"], "gift-1");

  // A failed licence write is a failure.
  Backend().FailOperation("updateSingleton", 90601, "store failure", 1);
  gift.id = "gift-2";
  auto failed = AwaitDone([&](auto ok, auto failed) { TRXO::ClaimOffer(gift, ok, failed); });
  EXPECT_TRUE(failed.error.has_value());
}

}  // namespace
}  // namespace kivra::test
