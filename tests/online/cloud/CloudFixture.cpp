/*
 * Runs the engine for the cloud tests and gives the local backend the same options at each launch.
 * Configure has to follow every relaunch before the next cloud call, or the starting balances and
 * hashing cost would not hold.
 */
#include "CloudFixture.h"

#include "services/backend/BackendOptions.h"

namespace kivra::test {

using ZT::Cloud::API::CloudResult;
using ZT::Cloud::API::ztCloud;

EngineHarness::Options CloudFixture::HarnessOptions(double frameDuration) {
  EngineHarness::Options options;
  options.frameDuration = frameDuration;
  return options;
}

CloudFixture::CloudFixture(double frameDuration) : h_(HarnessOptions(frameDuration)) { Configure(); }

void CloudFixture::Configure() {
  auto& options = engine::Static<services::backend::BackendOptions>();
  options.passwordIterations = 1000;
  options.startingCash = 5000;
  options.startingDiamonds = 5;
}

void CloudFixture::Relaunch() {
  h_.Relaunch();
  Configure();
}

CloudResult CloudFixture::SignIn() {
  Captured<CloudResult> c;
  ztCloud::Authenticate(c.ok(), c.failed());
  EXPECT_TRUE(Wait(c));
  EXPECT_TRUE(c.value.has_value()) << (c.failure ? c.failure->errorMessage : "no answer");
  // A failed sign-in yields a placeholder with code -1, so reading it does not throw.
  return c.value.value_or(CloudResult(-1, "no sign-in", std::nullopt));
}

}  // namespace kivra::test
