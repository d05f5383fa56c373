// Two app processes with their own data folders sharing one backend store file: a ride
// published by one is loaded by id by the other, which can neither overwrite nor delete it.

#include <gtest/gtest.h>

#include <fstream>

#include "RidesFixture.h"
#include "online/cloud/ztCloud.h"
#include "services/backend/BackendClient.h"
#include "services/backend/BackendOptions.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/scripts/RideScripts.h"
#include "support/ChildProcess.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using TRX::Online::RideData;
using TRX::Online::TRXO;
using TRX::Online::TRXO_RIDE_DATA;

// Both processes call this right after creating their EngineHarness and before their first online
// call. The path is set before the backend instance is fetched for the scripts, so the requests
// that follow work on the shared file and not on a store of the process's own.
void UseSharedStore(const std::filesystem::path& store) {
  auto& options = engine::Static<services::backend::BackendOptions>();
  options.storePath = store;
  options.passwordIterations = 1000;
  services::backend::RideScripts::Install(services::backend::LocalBackend::Instance());
}

// Takes a Completion or an Outcome, as both have done(). False means that the limit of 600 ran out
// without an answer; a failed request still returns true, so callers check the result separately.
template <class T>
bool WaitFor(EngineHarness& h, const T& outcome) {
  return h.StepUntil([&outcome] { return outcome.done(); }, 600);
}

// The publishing process: names its park and publishes a ride; writes its profile and the
// ride's id to `out`. Exit code 0 when all of that worked.
int PublishingProcess(const std::filesystem::path& store, const std::filesystem::path& out) {
  // Each failing step has its own exit code, which is all the parent learns about it: 1 for the
  // sign-in, 4 for the park name, 2 for publishing.
  EngineHarness h;
  UseSharedStore(store);
  Completion signedIn;
  TRXO::SignIn(signedIn.ok(), signedIn.failed());
  if (!WaitFor(h, signedIn) || !signedIn.succeeded) return 1;
  Completion named;
  TRXO::UpdateParkName("Other Park", named.ok(), named.failed());
  if (!WaitFor(h, named) || !named.succeeded) return 4;
  auto ride = std::make_shared<TRXO_RIDE_DATA>();
  ride->name = "Their Loop";
  ride->rideValue = 1200;
  Outcome<RideData> published;
  TRXO::BuildRide(ride, R"({"pieces":[7,8]})", published.ok(), published.failed());
  if (!WaitFor(h, published) || !published.value) return 2;
  // The process ends right after this, and requests still queued would be lost with it. Waiting
  // for the count to reach zero gets them into the shared store before the parent looks there.
  h.StepUntil([] { return ZT::Cloud::API::ztCloud::_bc()->pendingCount() == 0; }, 600);
  // BuildRide fills in the id on the object it was given, so it can be read from `ride` once the
  // call has succeeded.
  std::ofstream(out) << ZT::Cloud::API::ztCloud::CloudUserId() << "\n" << ride->rideDataId << "\n";
  return 0;
}

TEST(CrossProcessRidesTest, ARidePublishedByOneProcessIsLoadedButNotChangedByAnother) {
  TempDir shared("kivra-rides-shared");
  const auto store = shared / "backend.db";
  const auto ids = shared / "ids.txt";

  // The child has exited before the parent creates its own engine, so the two never work on the
  // store at the same time. What the parent sees has been read back from the file.
  ASSERT_EQ(RunInChildProcess([&] { return PublishingProcess(store, ids); }), 0);
  std::string theirProfile, theirRide;
  // A missing or short file leaves the strings empty, which the two assertions below catch before
  // an empty id reaches a request.
  std::ifstream(ids) >> theirProfile >> theirRide;
  ASSERT_FALSE(theirProfile.empty());
  ASSERT_FALSE(theirRide.empty());

  EngineHarness h;  // another data folder, another device
  UseSharedStore(store);
  Outcome<RideData> loaded;
  TRXO::GetRideData(theirRide, loaded.ok(), loaded.failed());
  ASSERT_TRUE(WaitFor(h, loaded));
  // The streamed text is evaluated only when the assertion fails, so error is read only when there
  // is no value.
  ASSERT_TRUE(loaded.value.has_value()) << loaded.error->error;
  const RideData ride = *loaded.value;
  EXPECT_NE(ZT::Cloud::API::ztCloud::CloudUserId(), theirProfile);
  EXPECT_EQ(ride->rideDataId, theirRide);
  EXPECT_EQ(ride->name, "Their Loop");
  EXPECT_EQ(ride->jsonData, R"({"pieces":[7,8]})");
  EXPECT_EQ(ride->owner, theirProfile);
  EXPECT_TRUE(ride->listed);

  // The copy now also claims this process's user as its owner. The refusal therefore has to come
  // from the owner in the store, not from the one sent with the update.
  ride->name = "Mine Now";
  ride->owner = ZT::Cloud::API::ztCloud::CloudUserId();
  Outcome<RideData> overwrite;
  TRXO::UpdateRideData(ride, overwrite.ok(), overwrite.failed());
  ASSERT_TRUE(WaitFor(h, overwrite));
  ASSERT_TRUE(overwrite.error.has_value());
  EXPECT_EQ(overwrite.error->errorCode, codes::kNotOwner);

  Completion removed;
  TRXO::DeleteRideData(theirRide, removed.ok(), removed.failed());
  ASSERT_TRUE(WaitFor(h, removed));
  ASSERT_TRUE(removed.error.has_value());
  EXPECT_EQ(removed.error->errorCode, codes::kNotOwner);

  // `ride` was renamed locally, so only a fresh load can show that neither refused request changed
  // the stored ride.
  Outcome<RideData> again;
  TRXO::GetRideData(theirRide, again.ok(), again.failed());
  ASSERT_TRUE(WaitFor(h, again));
  ASSERT_TRUE(again.value.has_value());
  EXPECT_EQ((*again.value)->name, "Their Loop");
  EXPECT_EQ((*again.value)->owner, theirProfile);
}

}  // namespace
}  // namespace kivra::test
