// Two app processes with their own data folders sharing one backend store file.

#include <gtest/gtest.h>

#include <fstream>

#include "CloudFixture.h"
#include "online/cloud/CloudJson.h"
#include "services/backend/BackendOptions.h"
#include "services/backend/ReasonCodes.h"
#include "support/ChildProcess.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using namespace ZT::Cloud::API;

// Must run once the harness exists and before the first cloud call, so that the backend opens the
// shared file instead of one in its own data folder.
void UseSharedStore(const std::filesystem::path& store) {
  auto& options = engine::Static<services::backend::BackendOptions>();
  options.storePath = store;
  options.passwordIterations = 1000;
}

template <class T>
bool WaitFor(EngineHarness& h, const Captured<T>& c) {
  // True only for a success within 600 frames; a failure answer and no answer both give false, so
  // calls meant to fail are awaited differently.
  return h.StepUntil([&c] { return c.done(); }, 600) && c.value.has_value();
}

// The other process: signs in, names its park, creates a ride and posts it; writes its profile
// and entity ids to `out`. Exit code 0 when all of that worked.
int OtherProcess(const std::filesystem::path& store, const std::filesystem::path& out) {
  EngineHarness h;
  UseSharedStore(store);
  // Only the sign-in is awaited on its own. The three writes that need its session are then sent
  // together and awaited one after another, and exit code 1 or 2 tells which stage failed.
  Captured<CloudResult> signedIn, named, created, posted;
  ztCloud::Authenticate(signedIn.ok(), signedIn.failed());
  if (!WaitFor(h, signedIn)) return 1;
  ztCloud::UpdateUserName("Other Park", named.ok(), named.failed());
  ztCloud::CreateGlobalData("trxRide", R"({"name":"Their Loop"})", created.ok(), created.failed());
  ztCloud::PostToLeaderboard("parkNew", 7, R"({"parkName":"Other Park"})", posted.ok(), posted.failed());
  if (!WaitFor(h, named) || !WaitFor(h, created) || !WaitFor(h, posted)) return 2;
  // The result of creating the ride is its entity id. Each id goes on its own line, and the reader
  // splits at whitespace.
  std::ofstream(out) << ztCloud::CloudUserId() << "\n" << created.value->result << "\n";
  return 0;
}

TEST(CrossProcessTest, WhatOneProcessWritesTheOtherReadsButCannotChange) {
  TempDir shared("kivra-shared");
  const auto store = shared / "backend.db";
  const auto ids = shared / "ids.txt";

  // The other process finishes before this one creates its engine, so all that is read below has
  // passed through the store file.
  ASSERT_EQ(RunInChildProcess([&] { return OtherProcess(store, ids); }), 0);
  std::string theirProfile, theirRide;
  std::ifstream(ids) >> theirProfile >> theirRide;
  ASSERT_FALSE(theirProfile.empty());
  ASSERT_FALSE(theirRide.empty());

  EngineHarness h;  // another data folder
  UseSharedStore(store);
  Captured<CloudResult> signedIn;
  ztCloud::Authenticate(signedIn.ok(), signedIn.failed());
  ASSERT_TRUE(WaitFor(h, signedIn));
  // A separate data folder means a separate anonymous id, so this process gets its own profile and
  // is a stranger to the ride.
  EXPECT_NE(ztCloud::CloudUserId(), theirProfile);

  Captured<CloudUserInfo> info;
  ztCloud::GetUserInfo(theirProfile, info.ok(), info.failed());
  ASSERT_TRUE(WaitFor(h, info));
  EXPECT_EQ(info.value->profileName, "Other Park");

  Captured<CloudResult> ride;
  ztCloud::GetGlobalData(theirRide, ride.ok(), ride.failed());
  ASSERT_TRUE(WaitFor(h, ride));
  EXPECT_EQ(ride.value->result, R"({"name":"Their Loop"})");

  Captured<CloudResultLeaderboard> board;
  ztCloud::GetLeaderboardList("parkNew", 0, 100, board.ok(), board.failed());
  ASSERT_TRUE(WaitFor(h, board));
  // Signing in alone adds no entry, so the board holds just the other park's post, with its owner
  // and name intact.
  ASSERT_EQ(board.value->leaderboard.size(), 1u);
  EXPECT_EQ(board.value->leaderboard[0].owner, theirProfile);
  EXPECT_EQ(board.value->leaderboard[0].name, "Other Park");

  Captured<CloudResult> update, remove;
  ztCloud::UpdateGlobalData(theirRide, R"({"name":"Mine Now"})", update.ok(), update.failed());
  ztCloud::DeleteGlobalData(theirRide, remove.ok(), remove.failed());
  // Both calls are expected to fail, so this waits for an answer of either kind; WaitFor would
  // report false here.
  ASSERT_TRUE(h.StepUntil([&] { return update.done() && remove.done(); }, 600));
  ASSERT_TRUE(update.failure.has_value());
  EXPECT_EQ(update.failure->errorCode, codes::kNotOwner);
  ASSERT_TRUE(remove.failure.has_value());
  EXPECT_EQ(remove.failure->errorCode, codes::kNotOwner);

  // Reads the ride again, since an error code alone would not show that the stored text was left
  // unchanged and undeleted.
  Captured<CloudResult> still;
  ztCloud::GetGlobalData(theirRide, still.ok(), still.failed());
  ASSERT_TRUE(WaitFor(h, still));
  EXPECT_EQ(still.value->result, R"({"name":"Their Loop"})");
}

}  // namespace
}  // namespace kivra::test
