// The rides-service records and their one JSON form.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "online/rides/records/ParkNames.h"
#include "online/rides/records/TRXO_CLAIM_INFO.h"
#include "online/rides/records/TRXO_CONTENT_DATABASE.h"
#include "online/rides/records/TRXO_CONTENT_LICENSE_LIST.h"
#include "online/rides/records/TRXO_EARNINGS_LIST.h"
#include "online/rides/records/TRXO_ERROR.h"
#include "online/rides/records/TRXO_OFFER.h"
#include "online/rides/records/TRXO_PARK_LIST.h"
#include "online/rides/records/TRXO_RIDE_LIST.h"

namespace kivra::test {
namespace {

using namespace TRX::Online;

// The adjacent raw literals are joined into one text without spaces or line breaks. Tests compare
// it as a string, so the order of the members and the form of each number count as much as the
// values.
constexpr const char* kFreshRide =
    R"({"rideDataId":"","name":"","allowListing":true,"jsonData":"","buildTimestamp":0,"jsonDataDraft":"",)"
    R"("draftTimestamp":0,"savedVersion":0,"minCompatibility":0,"owner":"","rideValue":0,"rideScore":0,)"
    R"("commitedViewsTotal":0,"commitedFavs":0,"commitedViewsFavs":0,"listed":false,"contentTags":[]})";
// A fresh reference already owns a listing object, while its ride record and its live counters are
// null until someone assigns them.
constexpr const char* kFreshRef =
    R"({"name":"","rideDataId":"","contentTags":[],"listingData":{"rank":0,"views":0,"favs":0,"score":0,"value":0},)"
    R"("data":null,"stats":null})";
// The park's counters start at -1, not 0, so a park whose figures were never filled in can be told
// from one that really has zero likes.
constexpr const char* kFreshPark =
    R"({"parkName":"","userId":"","userData":"","stats_views":-1,"stats_likes":-1,"stats_followers":-1,)"
    R"("stats_score":-1,"stats_rank":-1})";

// One row of the table of defaults. The record is held as a function, so each one is built and
// written only when the loop calls it.
struct Fresh {
  const char* record;
  std::function<std::string()> json;
  const char* expected;
};

// The records are unrelated types as far as the table is concerned. Wrapping each in a
// std::function with the same signature lets them share one array.
template <class R>
std::function<std::string()> FreshJson() {
  return [] { return R().ExportJson(); };
}

// The texts must match exactly, so a renamed, moved or added member, or a changed default, fails
// here. They also pin the kinds of field: the live counters are written as 0.0 and whole numbers
// as 0, an unset licenseId or message as null and an unset plain text as "".
TEST(RecordJsonTest, FreshRecordsWriteEveryMemberInOrder) {
  const Fresh cases[] = {
      {"TRXO_RIDE_DATA", FreshJson<TRXO_RIDE_DATA>(), kFreshRide},
      {"TRXO_RIDE_REF", FreshJson<TRXO_RIDE_REF>(), kFreshRef},
      {"TRXO_LISTING_DATA", FreshJson<TRXO_LISTING_DATA>(), R"({"rank":0,"views":0,"favs":0,"score":0,"value":0})"},
      {"TRXO_REALTIME_STATS", FreshJson<TRXO_REALTIME_STATS>(),
       R"({"rideDataId":"","viewsTotal":0.0,"viewsFav":0.0,"favs":0.0})"},
      {"TRXO_RIDE_LIST", FreshJson<TRXO_RIDE_LIST>(), R"({"rides":[]})"},
      {"TRXO_PARK", FreshJson<TRXO_PARK>(), kFreshPark},
      {"TRXO_PARK_LIST", FreshJson<TRXO_PARK_LIST>(), R"({"parks":[]})"},
      {"TRXO_EARNINGS_INFO", FreshJson<TRXO_EARNINGS_INFO>(),
       R"({"cash":0,"diamonds":0,"xp":0,"views":0,"favs":0,"views_extra":0,"favs_extra":0,"rideRef":null})"},
      {"TRXO_EARNINGS_LIST", FreshJson<TRXO_EARNINGS_LIST>(), R"({"rewards":[]})"},
      {"TRXO_CLAIM_INFO", FreshJson<TRXO_CLAIM_INFO>(), R"({"levelUps":0,"totalDiamonds":0,"totalCash":0})"},
      {"TRXO_CONTENT_DATABASE", FreshJson<TRXO_CONTENT_DATABASE>(), R"({"propPacks":[]})"},
      {"TRXO_CONTENT_PACK", FreshJson<TRXO_CONTENT_PACK>(),
       R"({"packId":"","assetBundle":"","sceneryBundle":false,"title":"","icon":"","requiredXp":0,"unlockPrice":0,)"
       R"("minContentVersion":0,"sceneryTags":"","props":[]})"},
      {"TRXO_CONTENT_PROP", FreshJson<TRXO_CONTENT_PROP>(),
       R"({"propId":"","title":"","icon":"","price":0,"ps":0,"packId":""})"},
      {"TRXO_CONTENT_LICENSE", FreshJson<TRXO_CONTENT_LICENSE>(), R"({"licenseId":null})"},
      {"TRXO_CONTENT_LICENSE_LIST", FreshJson<TRXO_CONTENT_LICENSE_LIST>(), R"({"licenses":{}})"},
      {"TRXO_OFFER", FreshJson<TRXO_OFFER>(), R"({"id":null,"totalCash":0,"message":null})"},
      {"TRXO_ERROR", FreshJson<TRXO_ERROR>(), R"({"errorCode":0,"error":""})"},
  };
  // EXPECT lets the loop go on after a mismatch, and the streamed name tells which row failed.
  for (const Fresh& c : cases) EXPECT_EQ(c.json(), c.expected) << c.record;
}

// A record with every field away from its default.
std::shared_ptr<TRXO_RIDE_DATA> FullRide() {
  auto ride = std::make_shared<TRXO_RIDE_DATA>();
  ride->rideDataId = "e-1";
  // The quotes need escaping, and the last two bytes are one non-ASCII letter in UTF-8, so the
  // name covers both cases.
  ride->name = "Loop \"de\" Loop \xC3\xA9";
  // False is the changed value here, because a fresh ride allows listing.
  ride->allowListing = false;
  // This text is itself JSON and already holds an escaped quote, so writing the record has to
  // escape it a second time.
  ride->jsonData = R"({"pieces":[1,2],"name":"a\"b"})";
  ride->buildTimestamp = 1712345678901;
  ride->jsonDataDraft = "{\"draft\":true}\n";
  ride->draftTimestamp = std::numeric_limits<int64_t>::max();
  ride->savedVersion = 3;
  ride->minCompatibility = -9007199254740993;  // not a double
  ride->owner = "P1";
  ride->rideValue = 50000;
  ride->rideScore = -7;
  ride->commitedViewsTotal = 200;
  ride->commitedFavs = 10;
  // This is 2^53 + 1, the first positive whole number a double cannot hold. A reader or writer
  // that went through a double would turn it into 9007199254740992.
  ride->commitedViewsFavs = 9007199254740993;
  ride->listed = true;
  ride->contentTags = {"scenery_a", "x"};
  return ride;
}

// Writes the record, reads it into a fresh one and compares the two texts, so the records need no
// equality operator. The originals carry values away from their defaults because a member the
// reader skipped would come back as its default and so show up as a difference.
template <class R>
void ExpectRoundTrip(const R& original, const char* what) {
  R copy;
  copy.ImportJson(original.ExportJson());
  EXPECT_EQ(copy.ExportJson(), original.ExportJson()) << what;
}

// Builds the records from the inside out: the ride goes into a reference, and the reference into a
// list and an earnings entry. Nested records are thus checked alone where they have a case of
// their own and again inside their containers.
TEST(RecordJsonTest, EveryRecordReadsBackUnchanged) {
  ExpectRoundTrip(*FullRide(), "TRXO_RIDE_DATA");

  TRXO_RIDE_REF ref;
  ref.name = "n";
  ref.rideDataId = "r";
  ref.contentTags = {"t"};
  *ref.listingData = TRXO_LISTING_DATA{{}, 1, 2, 3, 4, 5};
  ref.data = FullRide();
  // The counters are null in a fresh reference, so the object has to exist before its fields are
  // set.
  ref.stats = std::make_shared<TRXO_REALTIME_STATS>();
  ref.stats->rideDataId = "r";
  // 0.1 has no exact binary form and 1e300 is far beyond any integer, so both must be written with
  // enough digits and an exponent to read back as the same double.
  ref.stats->viewsTotal = 0.1;
  ref.stats->viewsFav = 1e300;
  ref.stats->favs = -2.5;
  ExpectRoundTrip(ref, "TRXO_RIDE_REF");
  ExpectRoundTrip(*ref.stats, "TRXO_REALTIME_STATS");

  TRXO_RIDE_LIST list;
  // The second entry is a fresh reference, so the list holds one with a ride and counters and one
  // where both are null.
  list.rides = {std::make_shared<TRXO_RIDE_REF>(ref), std::make_shared<TRXO_RIDE_REF>()};
  ExpectRoundTrip(list, "TRXO_RIDE_LIST");

  TRXO_PARK park;
  park.parkName = "Fun Park";
  park.userId = "P2";
  park.userData = "{}";
  park.stats_views = 1;
  park.stats_likes = 2;
  park.stats_followers = 3;
  park.stats_score = 4;
  park.stats_rank = 5;
  ExpectRoundTrip(park, "TRXO_PARK");
  TRXO_PARK_LIST parks;
  parks.parks = {std::make_shared<TRXO_PARK>(park)};
  ExpectRoundTrip(parks, "TRXO_PARK_LIST");

  TRXO_EARNINGS_INFO earnings;
  earnings.cash = 1;
  earnings.diamonds = 2;
  earnings.xp = 3;
  earnings.views = 4;
  earnings.favs = 5;
  earnings.views_extra = 6;
  earnings.favs_extra = 7;
  earnings.rideRef = std::make_shared<TRXO_RIDE_REF>(ref);
  ExpectRoundTrip(earnings, "TRXO_EARNINGS_INFO");
  TRXO_EARNINGS_LIST rewards;
  rewards.rewards = {std::make_shared<TRXO_EARNINGS_INFO>(earnings)};
  ExpectRoundTrip(rewards, "TRXO_EARNINGS_LIST");

  // The empty braces fill the part ahead of the record's own members. The numbers then follow the
  // order of the JSON: 2 level-ups, 5 diamonds, 3000 cash.
  ExpectRoundTrip(TRXO_CLAIM_INFO{{}, 2, 5, 3000}, "TRXO_CLAIM_INFO");

  auto prop = std::make_shared<TRXO_CONTENT_PROP>();
  *prop = TRXO_CONTENT_PROP{{}, "tree", "Tree", "icons/tree", 250, 1, "park"};
  auto pack = std::make_shared<TRXO_CONTENT_PACK>();
  pack->packId = "park";
  pack->assetBundle = "bundle";
  pack->sceneryBundle = true;
  pack->title = "Park";
  pack->icon = "i";
  pack->requiredXp = 100;
  pack->unlockPrice = 5;
  pack->minContentVersion = 2;
  pack->sceneryTags = "a;b";
  pack->props = {prop};
  ExpectRoundTrip(*prop, "TRXO_CONTENT_PROP");
  ExpectRoundTrip(*pack, "TRXO_CONTENT_PACK");
  TRXO_CONTENT_DATABASE db;
  db.propPacks = {pack};
  ExpectRoundTrip(db, "TRXO_CONTENT_DATABASE");

  TRXO_CONTENT_LICENSE_LIST licenses;
  // The ids go in as packB, then packA, but the text expected below has packA first: licences are
  // written in key order, not in the order they were added.
  for (const char* id : {"packB", "packA"}) {
    auto licence = std::make_shared<TRXO_CONTENT_LICENSE>();
    licence->licenseId = id;
    licenses.licenses[id] = licence;
  }
  EXPECT_EQ(licenses.ExportJson(), R"({"licenses":{"packA":{"licenseId":"packA"},"packB":{"licenseId":"packB"}}})");
  ExpectRoundTrip(licenses, "TRXO_CONTENT_LICENSE_LIST");
  ExpectRoundTrip(*licenses.licenses["packA"], "TRXO_CONTENT_LICENSE");

  TRXO_OFFER offer;
  offer.id = "o1";
  offer.totalCash = 5000;
  // An empty message is not the same as no message. It must be written as "" and read back as "",
  // while a fresh offer writes null.
  offer.message = "";
  ExpectRoundTrip(offer, "TRXO_OFFER");
  ExpectRoundTrip(TRXO_ERROR(100000001, "Can't overwrite newer copy on the server"), "TRXO_ERROR");
}

// The saved ride is a text inside the record, not a nested object, so its own layout comes back
// character for character. The large integers are checked as written digits and again as fields
// after reading.
TEST(RecordJsonTest, SavedRideJsonTravelsAsAnEscapedStringAndInt64StaysExact) {
  const auto ride = FullRide();
  const auto json = engine::Json::parse(ride->ExportJson());
  ASSERT_TRUE(json["jsonData"].is_string());
  EXPECT_EQ(json["jsonData"], R"({"pieces":[1,2],"name":"a\"b"})");
  // Each quote of the inner JSON gains a backslash. The inner a\"b already has one, and both its
  // backslash and its quote are escaped, which gives three backslashes before the quote.
  EXPECT_NE(ride->ExportJson().find(R"("jsonData":"{\"pieces\":[1,2],\"name\":\"a\\\"b\"}")"), std::string::npos);
  // The digits are looked up in the raw text, since parsing first could hide a rounding done by
  // the writer.
  EXPECT_NE(ride->ExportJson().find(R"("minCompatibility":-9007199254740993)"), std::string::npos);
  TRXO_RIDE_DATA copy;
  copy.ImportJson(ride->ExportJson());
  EXPECT_EQ(copy.minCompatibility, -9007199254740993);
  EXPECT_EQ(copy.commitedViewsFavs, 9007199254740993);
  EXPECT_EQ(copy.draftTimestamp, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(copy.name, ride->name);
  EXPECT_EQ(copy.jsonDataDraft, ride->jsonDataDraft);
}

// Members that the text leaves out keep what the object held before the read, so a fresh ride
// still allows listing and a fresh park still has rank -1.
TEST(RecordJsonTest, ReadingKeepsDefaultsForMissingMembersAndIgnoresUnknownOnes) {
  TRXO_RIDE_DATA ride;
  ride.ImportJson(R"({"name":"Only a name","futureMember":{"deep":[1,2,3]},"alsoNew":7})");
  EXPECT_EQ(ride.name, "Only a name");
  EXPECT_EQ(ride.rideDataId, "");
  EXPECT_TRUE(ride.allowListing);
  EXPECT_FALSE(ride.listed);
  // Unknown members are dropped on reading, not carried along into the next write.
  EXPECT_EQ(ride.ExportJson().find("futureMember"), std::string::npos);

  TRXO_PARK park;
  park.ImportJson(R"({"userId":"P"})");
  EXPECT_EQ(park.stats_rank, -1);
  EXPECT_EQ(park.userId, "P");
}

TEST(RecordJsonTest, NullsClearAndNestedRecordsAreFilledInPlace) {
  TRXO_RIDE_REF ref;
  // A second handle to the listing made with the reference, used below to show that reading fills
  // that object instead of putting a new one in its place.
  auto listing = ref.listingData;
  ref.contentTags = {"kept"};
  ref.ImportJson(R"({"contentTags":["added"],"listingData":{"rank":4},"data":{"name":"x"},"stats":null})");
  EXPECT_EQ(ref.listingData, listing);  // the same object, filled
  EXPECT_EQ(listing->rank, 4);
  // An array is appended to what the list already holds. A caller that wants only the new elements
  // has to start from an empty list or a fresh record.
  EXPECT_EQ(ref.contentTags, (std::vector<std::string>{"kept", "added"}));
  ASSERT_TRUE(ref.data);
  EXPECT_EQ(ref.data->name, "x");
  EXPECT_FALSE(ref.stats);

  // A null acts by kind of member: a nested record is released, a list is emptied and a plain text
  // becomes "". The same object is read again, so the values set above are there to be cleared.
  ref.ImportJson(R"({"data":null,"listingData":null,"contentTags":null,"name":null})");
  EXPECT_FALSE(ref.data);
  EXPECT_FALSE(ref.listingData);
  EXPECT_TRUE(ref.contentTags.empty());
  EXPECT_EQ(ref.name, "");
  EXPECT_EQ(ref.ExportJson(),
            R"({"name":"","rideDataId":"","contentTags":[],"listingData":null,"data":null,"stats":null})");

  TRXO_OFFER offer;
  offer.ImportJson(R"({"id":"o","message":null})");
  EXPECT_EQ(offer.id, "o");
  EXPECT_FALSE(offer.message.has_value());
}

// Values beyond a field's range stop at its nearest limit. 3000000000 becomes 2147483647, where
// wrapping would give -1294967296, and 2^64 - 1 becomes the largest int64 instead of -1.
TEST(RecordJsonTest, NumbersOutOfRangeAreClampedNeverWrapped) {
  TRXO_RIDE_DATA ride;
  ride.ImportJson(R"({"rideValue":3000000000,"rideScore":-3000000000,"savedVersion":18446744073709551615,)"
                  R"("buildTimestamp":1e30,"commitedFavs":12.0})");
  EXPECT_EQ(ride.rideValue, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(ride.rideScore, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(ride.savedVersion, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ride.buildTimestamp, std::numeric_limits<int64_t>::max());
  // A number written with a decimal point is accepted for an integer field when it is whole. The
  // next test shows 2.5 being refused.
  EXPECT_EQ(ride.commitedFavs, 12);
}

// Covers empty text, text that is not JSON, a top level that is not an object, members of the
// wrong type and a text cut short. No conversion is tried between types, so "5" is not taken for a
// number.
TEST(RecordJsonTest, TextOfAnotherShapeIsAReadingError) {
  const char* bad[] = {
      "",
      "not json",
      "[1,2]",
      R"({"name":5})",
      R"({"rideValue":"5"})",
      R"({"rideValue":2.5})",
      R"({"allowListing":"yes"})",
      R"({"contentTags":"a"})",
      R"({"contentTags":[1]})",
      R"({"name":"unterminated})",
  };
  for (const char* text : bad) {
    TRXO_RIDE_DATA ride;
    EXPECT_THROW(ride.ImportJson(text), RecordReadError) << text;
    std::string error;
    // The Try form meets the same failures but answers false and fills the error text instead of
    // throwing.
    EXPECT_FALSE(TRXO_RIDE_DATA().TryImportJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  TRXO_RIDE_LIST list;
  // One unreadable entry fails the read of the whole list. The error argument may be left out.
  EXPECT_FALSE(list.TryImportJson(R"({"rides":[{"name":1}]})"));
  // Ten thousand nested arrays are well-formed JSON of a shape no list has. The reader must come
  // back with false at this depth too.
  EXPECT_FALSE(list.TryImportJson(std::string(10000, '[') + std::string(10000, ']')));
}

// RideDataId is taken for rideDataId because the exact spelling is absent. Where NAME and name are
// both present, the exact one supplies the value.
TEST(RecordJsonTest, MemberNamesMayDifferInLetterCase) {
  TRXO_RIDE_DATA ride;
  ride.ImportJson(R"({"RideDataId":"E","NAME":"n","name":"exact wins"})");
  EXPECT_EQ(ride.rideDataId, "E");
  EXPECT_EQ(ride.name, "exact wins");
}

// This reply has capitalised member names and goes through RecordJson directly, yet follows the
// rules above: the missing Name stays "", the unknown Other is dropped, and writing gives the
// members back in order.
TEST(RecordJsonTest, ParkNamesReplyReadsWithTheSameRules) {
  ParkNames names;
  RecordJson::Read(names, R"({"Parks":[{"Id":"p1","Name":"Fun Park"},{"Id":"p2"}],"Other":1})");
  ASSERT_EQ(names.Parks.size(), 2u);
  EXPECT_EQ(names.Parks[0]->Id, "p1");
  EXPECT_EQ(names.Parks[0]->Name, "Fun Park");
  EXPECT_EQ(names.Parks[1]->Name, "");
  EXPECT_EQ(RecordJson::Write(names), R"({"Parks":[{"Id":"p1","Name":"Fun Park"},{"Id":"p2","Name":""}]})");
}

// The byte 0xFF never occurs in UTF-8. The writer must still produce text that parses, and only
// the part before the byte is checked, so what takes the byte's place is left open.
TEST(RecordJsonTest, TextThatIsNotUtf8IsWrittenNotThrown) {
  TRXO_RIDE_DATA ride;
  ride.name = std::string("bad \xFF byte");
  const std::string json = ride.ExportJson();
  TRXO_RIDE_DATA copy;
  EXPECT_TRUE(copy.TryImportJson(json));
  EXPECT_NE(copy.name.find("bad "), std::string::npos);
}

// The failure's code and its whole text are carried over. The text is kept as the raw JSON it was,
// not unpacked into a message.
TEST(RecordJsonTest, AnErrorTakesTheCodeAndTextOfACloudFailure) {
  const ZT::Cloud::API::CloudResult failure(40307, R"({"status":403,"reason_code":40307})", std::nullopt);
  const TRXO_ERROR error(failure);
  EXPECT_EQ(error.errorCode, 40307);
  EXPECT_EQ(error.error, R"({"status":403,"reason_code":40307})");
}

}  // namespace
}  // namespace kivra::test
