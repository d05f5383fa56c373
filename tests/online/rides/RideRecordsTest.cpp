// Creating, loading, replacing and deleting ride records on the backend.

#include <gtest/gtest.h>

#include "RidesFixture.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/TRXOErrors.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using TRX::Online::RideData;
using TRX::Online::TRXO;
using TRX::Online::TRXO_RIDE_DATA;
using ZT::Cloud::API::ztCloud;

// Wraps saving and loading so that a test reads as a sequence of steps: each helper starts the
// operation and steps frames until one of its callbacks has answered.
class RideRecordsTest : public RidesFixture {
 protected:
  // The new ride has no id, so saving it creates an entity, and no jsonData, so it is not
  // published by that save.
  static RideData NewRide(const std::string& name) {
    auto ride = std::make_shared<TRXO_RIDE_DATA>();
    ride->name = name;
    ride->contentTags = {"_stock"};
    return ride;
  }
  Outcome<RideData> Save(const RideData& ride) {
    return Await([&](auto ok, auto failed) { TRXO::UpdateRideData(ride, ok, failed); });
  }
  Outcome<RideData> Load(const std::string& id) {
    return Await([&](auto ok, auto failed) { TRXO::GetRideData(id, ok, failed); });
  }
};

// Follows one ride through its life. Creating fills in the caller's own object, whereas loading
// makes a separate one.
TEST_F(RideRecordsTest, CreateLoadUpdateAndDelete) {
  auto ride = NewRide("Big Loop");
  auto created = Save(ride);
  ASSERT_TRUE(created.value.has_value()) << created.error->error;
  EXPECT_EQ(created.value->get(), ride.get());  // the same object
  EXPECT_FALSE(ride->rideDataId.empty());
  EXPECT_EQ(ride->savedVersion, 1);
  EXPECT_EQ(ride->owner, ztCloud::CloudUserId());
  EXPECT_FALSE(ride->listed);
  const auto entity = Entity(ride->rideDataId);
  ASSERT_TRUE(entity.has_value());
  EXPECT_EQ(entity->entityType, "trxRide");
  EXPECT_EQ(entity->ownerId, ztCloud::CloudUserId());
  EXPECT_EQ(StoredRide(ride->rideDataId).rideDataId, "");  // the data as it was sent; the entity id counts

  ride->name = "Bigger Loop";
  auto updated = Save(ride);
  ASSERT_TRUE(updated.value.has_value());
  EXPECT_EQ(ride->savedVersion, 1);  // not changed by a replace

  auto loaded = Load(ride->rideDataId);
  ASSERT_TRUE(loaded.value.has_value());
  const RideData& copy = *loaded.value;
  EXPECT_NE(copy.get(), ride.get());
  EXPECT_EQ(copy->rideDataId, ride->rideDataId);
  EXPECT_EQ(copy->name, "Bigger Loop");
  // The replace raised the stored version to 2 while the caller's object stayed at 1. Only a fresh
  // load shows the current number.
  EXPECT_EQ(copy->savedVersion, 2);
  EXPECT_EQ(copy->contentTags, std::vector<std::string>{"_stock"});

  auto deleted = AwaitDone([&](auto ok, auto failed) { TRXO::DeleteRideData(ride->rideDataId, ok, failed); });
  EXPECT_TRUE(deleted.succeeded);
  auto gone = Load(ride->rideDataId);
  ASSERT_TRUE(gone.error.has_value());
  EXPECT_EQ(gone.error->errorCode, codes::kEntityNotFound);
}

TEST_F(RideRecordsTest, ATemporaryRideIsCreatedAndTakesTheEntityId) {
  auto ride = NewRide("Offline Loop");
  // The id is not empty, yet saving must create an entity and not try to replace one, because no
  // entity has a temporary id.
  ride->rideDataId = TRXO::NewTemporaryId();
  auto created = Save(ride);
  ASSERT_TRUE(created.value.has_value());
  EXPECT_FALSE(TRXO::IsTemporaryId(ride->rideDataId));
  EXPECT_TRUE(Entity(ride->rideDataId).has_value());
}

TEST_F(RideRecordsTest, TheOwnerIsTheOneTheBackendKeeps) {
  services::backend::ProfileSeed seed;
  const std::string them = Seed().Profile(seed);
  // The stored data claims an owner of its own. Loading must ignore that and report the profile
  // that holds the entity.
  const std::string id = Seed().Entity(them, "trxRide", {{"name", "Theirs"}, {"owner", "me-honest"}});
  auto loaded = Load(id);
  ASSERT_TRUE(loaded.value.has_value());
  EXPECT_EQ((*loaded.value)->owner, them);
  EXPECT_EQ((*loaded.value)->rideDataId, id);
}

// The data has a number for the name and a text for the tags, so reading the record fails. The
// caller gets the general error through its callback, and the detail goes to the log.
TEST_F(RideRecordsTest, AStoredRideOfAnotherShapeIsAFailureNotACrash) {
  services::backend::ProfileSeed seed;
  const std::string them = Seed().Profile(seed);
  const std::string id = Seed().Entity(them, "trxRide", {{"name", 5}, {"contentTags", "x"}});
  auto loaded = Load(id);
  ASSERT_TRUE(loaded.error.has_value());
  EXPECT_EQ(loaded.error->errorCode, TRX::Online::TRXOErrors::kGeneral);
  EXPECT_EQ(loaded.error->error, "Malformed data");
  EXPECT_TRUE(h_.log().Contains("does not read"));
}

TEST_F(RideRecordsTest, AFailedCreateLeavesTheRideUnlisted) {
  auto ride = NewRide("Published");
  // With jsonData present, the save would publish the ride and set its listed flag, so there is
  // something to undo when it fails.
  ride->jsonData = "{}";
  Backend().FailOperation("createEntity", 90601, "store down", 1);
  auto created = Save(ride);
  ASSERT_TRUE(created.error.has_value());
  EXPECT_EQ(created.error->errorCode, 90601);
  EXPECT_FALSE(ride->listed);
  EXPECT_EQ(ride->rideDataId, "");
}

// The first save creates an unpublished ride, the second fails while publishing it, and the third
// succeeds. The flag must follow what the backend has accepted: false after the failure, true
// after the retry.
TEST_F(RideRecordsTest, AFailedReplaceRestoresTheListedFlagItWouldHaveSet) {
  auto ride = NewRide("Soon Published");
  ASSERT_TRUE(Save(ride).value.has_value());
  ride->jsonData = "{}";
  Backend().FailOperation("updateEntity", 90601, "store down", 1);
  auto updated = Save(ride);
  ASSERT_TRUE(updated.error.has_value());
  EXPECT_FALSE(ride->listed);
  ASSERT_TRUE(Save(ride).value.has_value());
  EXPECT_TRUE(ride->listed);
}

// A null ride is answered through the failure callback. The empty request log shows that the check
// comes before any traffic.
TEST_F(RideRecordsTest, WithoutARideNothingIsSent) {
  auto saved = Await([](auto ok, auto failed) { TRXO::UpdateRideData(nullptr, ok, failed); });
  EXPECT_TRUE(saved.error.has_value());
  EXPECT_TRUE(Requests().empty());
}

}  // namespace
}  // namespace kivra::test
