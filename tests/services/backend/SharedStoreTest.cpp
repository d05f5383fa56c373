// Several processes serving from one store file at the same time.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <set>

#include "services/backend/BackendService.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/SafeJson.h"
#include "services/backend/scripts/RideScripts.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace kivra::test {
namespace {

using engine::Json;
using services::backend::BackendOptions;
using services::backend::BackendService;
using services::backend::SafeJson;

constexpr int kProcesses = 4;
// Four workers adding 1 forty times each must bring the shared statistic to 160; a lost update
// would leave it lower.
constexpr int kIncrements = 40;

// Folds a refusal into {"failed": reason code}, so callers look for that key instead of a status.
// It makes no gtest expectation because it also runs in child processes, whose recorded failures
// would not reach the parent; there the exit code carries the result.
Json Call(BackendService& service, const std::string& operation, const Json& data, const std::string& session) {
  auto reply = service.Handle({{"operation", operation}, {"sessionId", session}, {"data", data}});
  if (!reply.ok()) return Json{{"failed", reply.reasonCode}};
  return (*SafeJson::Parse(reply.body))["data"];
}

BackendOptions Options(const TempDir& dir) {
  BackendOptions options;
  options.storePath = dir / "shared.db";
  // Long enough for a writer to queue behind the other processes instead of being refused as busy.
  options.busyTimeoutMs = 20000;
  // Both steps are used: workers add 1, and the final check adds 0 to read the total without
  // changing it.
  options.globalStatisticSteps = {{"shared", {0, 1}}};
  return options;
}

// One process's work; true when every request succeeded.
bool Worker(const TempDir& dir, int index) {
  // Opened inside the child, because a SQLite connection must not be carried across a fork.
  BackendService service;
  service.Open(Options(dir), nullptr);
  Json me = Call(service, "authenticateAnonymous", {{"anonymousId", "device-" + std::to_string(index)}}, "");
  if (me.contains("failed")) return false;
  const std::string session = me["sessionId"];
  for (int i = 0; i < kIncrements; ++i)
    if (Call(service, "incrementGlobalStats", {{"statistics", {{"shared", 1}}}}, session).contains("failed"))
      return false;
  if (Call(service, "createEntity", {{"entityType", "trxRide"}, {"data", {{"by", index}}}}, session).contains("failed"))
    return false;
  return !Call(service, "postScoreToLeaderboard", {{"leaderboardId", "parkNew"}, {"score", index}}, session)
              .contains("failed");
}

TEST(SharedStoreTest, ProcessesWritingAtOnceLoseNothingAndKeepOwnership) {
  TempDir dir("kivra-shared");
  {
    // Create the file before the workers race to.
    BackendService first;
    // first is destroyed at the end of this block, before any fork, so the children inherit no
    // live service.
    first.Open(Options(dir), nullptr);
  }
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = false;
      // An exception that got out of here would unwind into the child's copy of the gtest runner,
      // which would then carry on as a second test run. Caught, it becomes exit code 1.
      try {
        ok = Worker(dir, i);
      } catch (...) {
      }
      // _exit ends the child on the spot: its copy of dir is not destructed under the other
      // processes, and inherited output buffers are not flushed a second time.
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  // Waiting starts only after all children are forked; waiting inside the loop above would run
  // them one after another and test no contention.
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WIFEXITED comes first because a child killed by a signal has no exit status to read.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  BackendService service;
  service.Open(Options(dir), nullptr);
  Json me = Call(service, "authenticateAnonymous", {{"anonymousId", "device-0"}}, "");
  const std::string session = me["sessionId"];
  Json total = Call(service, "incrementGlobalStats", {{"statistics", {{"shared", 0}}}}, session);
  EXPECT_EQ(total["statistics"]["shared"], kProcesses * kIncrements);
  EXPECT_EQ(Call(service, "getGlobalLeaderboardPage",
                 {{"leaderboardId", "parkNew"}, {"startIndex", 0}, {"endIndex", 10}}, session)["leaderboard"]
                .size(),
            static_cast<size_t>(kProcesses));

  // A set, so two devices that ended up on one profile would leave fewer than four owners.
  std::set<std::string> owners;
  for (int i = 0; i < kProcesses; ++i) {
    Json device = Call(service, "authenticateAnonymous", {{"anonymousId", "device-" + std::to_string(i)}}, "");
    Json mine = Call(service, "getEntityList", {{"where", {{"ownerId", device["profileId"]}}}, {"maxReturn", 10}},
                     device["sessionId"]);
    ASSERT_EQ(mine["entityListCount"], 1);
    owners.insert(mine["entityList"][0]["ownerId"].get<std::string>());
    // device-0 owns this one and could delete it, so the refusal is only tried on the others.
    if (i == 0) continue;
    // device-0's session cannot touch another process's entity.
    const std::string theirs = mine["entityList"][0]["entityId"];
    EXPECT_EQ(Call(service, "deleteEntity", {{"entityId", theirs}}, session)["failed"],
              services::backend::ReasonCodes::kNotOwner);
  }
  EXPECT_EQ(owners.size(), static_cast<size_t>(kProcesses));
}

// ---- A read-heavy load on one store from several processes ----

constexpr int kReaders = 4;
// The four workers try 4 x 120 = 480 spends against 250 cash, so the balance must run out while
// they compete. Rounds 0, 10, ... 110 create 12 rides per worker, 48 in all.
constexpr int kRounds = 120;
constexpr int kWallet = 250;  // the shared profile's cash: fewer than the spends tried

BackendOptions LoadOptions(const TempDir& dir) {
  BackendOptions options = Options(dir);
  options.startingCash = kWallet;
  options.passwordIterations = 1000;
  return options;
}

// Per round: four reads, one spend of 1 cash from the shared profile, and every tenth round a
// ride of its own with a board post. Writes "<spent> <created>" to result-<index>; the exit code
// is 0 when every request answered as it should (reads always, spends unless the cash has
// run out).
int LoadWorker(const TempDir& dir, int index) {
  BackendService service;
  services::backend::RideScripts::Register(service);
  service.Open(LoadOptions(dir), nullptr);
  // All workers sign in with the same device id here and so draw on one balance, while the reader
  // id below gives each its own profile for rides and posts.
  const Json wallet = Call(service, "authenticateAnonymous", {{"anonymousId", "wallet-device"}}, "");
  const Json me = Call(service, "authenticateAnonymous", {{"anonymousId", "reader-" + std::to_string(index)}}, "");
  // The exit codes tell the parent which step failed: 10 sign-in, 11 a read, 12 a spend, 13 a ride
  // or its post.
  if (wallet.contains("failed") || me.contains("failed")) return 10;
  const std::string walletSession = wallet["sessionId"];
  const std::string mine = me["sessionId"];
  int spent = 0;
  int created = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Json reads[] = {
        Call(service, "getGlobalLeaderboardPage",
             {{"leaderboardId", "trxTopRides"}, {"startIndex", 0}, {"endIndex", 9}}, mine),
        Call(service, "getEntityList",
             {{"where", {{"entityType", "trxRide"}}}, {"orderBy", {{"createdAt", -1}}}, {"maxReturn", 20}}, mine),
        Call(service, "getAttributes", Json::object(), walletSession),
        Call(service, "heartbeat", Json::object(), mine),
    };
    for (const Json& read : reads)
      if (read.is_object() && read.contains("failed")) return 11;
    const Json spend =
        Call(service, "runScript", {{"scriptName", "trxConsumeVC"}, {"scriptData", {{"cash", 1}}}}, walletSession);
    // An empty wallet is the one refusal expected here. Any other, a busy store included, fails
    // the worker.
    if (!spend.contains("failed"))
      ++spent;
    else if (spend["failed"] != services::backend::ReasonCodes::kInsufficientCurrency)
      return 12;
    if (round % 10 == 0) {
      const Json ride =
          Call(service, "createEntity", {{"entityType", "trxRide"}, {"data", {{"by", index}, {"round", round}}}}, mine);
      // Scores rise with the round and do not overlap between workers, since round stays below
      // 1000: worker 2 posts 2000, 2010, up to 2110.
      const Json post = Call(service, "postScoreToLeaderboard",
                             {{"leaderboardId", "trxTopRides"}, {"score", index * 1000 + round}}, mine);
      if (ride.contains("failed") || post.contains("failed")) return 13;
      ++created;
    }
  }
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // exit code is returned.
  std::ofstream(dir / ("result-" + std::to_string(index))) << spent << ' ' << created;
  return 0;
}

TEST(SharedStoreTest, ProcessesUnderAReadHeavyLoadKeepAnsweringLoseNothingAndDoubleSpendNothing) {
  TempDir dir("kivra-shared-load");
  {
    BackendService first;
    first.Open(LoadOptions(dir), nullptr);
  }
  std::vector<std::unique_ptr<ChildProcess>> children;
  children.reserve(kReaders);
  for (int i = 0; i < kReaders; ++i)
    children.push_back(std::make_unique<ChildProcess>([&dir, i] { return LoadWorker(dir, i); }));
  // The result files are read only after this loop, when the workers that write them have ended.
  for (auto& child : children) EXPECT_EQ(child->Wait(), 0);

  int spent = 0;
  int created = 0;
  for (int i = 0; i < kReaders; ++i) {
    // A missing or empty result file leaves -1 in place, which the assertion below tells apart
    // from a worker that truly spent 0.
    int s = -1;
    int c = -1;
    std::ifstream(dir / ("result-" + std::to_string(i))) >> s >> c;
    ASSERT_GE(s, 0) << i;
    EXPECT_EQ(c, kRounds / 10) << i;
    spent += s;
    created += c;
  }
  // Every cash unit was spent exactly once, by whichever process came first.
  EXPECT_EQ(spent, kWallet);
  BackendService service;
  services::backend::RideScripts::Register(service);
  service.Open(LoadOptions(dir), nullptr);
  const Json wallet = Call(service, "authenticateAnonymous", {{"anonymousId", "wallet-device"}}, "");
  EXPECT_EQ(wallet["currency"]["cash"]["balance"], 0);
  // Every ride and every post is there.
  const Json rides =
      Call(service, "getEntityList", {{"where", {{"entityType", "trxRide"}}}, {"maxReturn", 100}}, wallet["sessionId"]);
  // The limit of 100 in the query leaves room for the 48 expected rides, so the count is not cut
  // short.
  EXPECT_EQ(rides["entityListCount"], created);
  const Json board = Call(service, "getGlobalLeaderboardPage",
                          {{"leaderboardId", "trxTopRides"}, {"startIndex", 0}, {"endIndex", 10}}, wallet["sessionId"]);
  // Each reader posted 12 times but holds one entry, and the wallet profile posted nothing, so
  // four entries fill the board and nothing follows them.
  EXPECT_EQ(board["leaderboard"].size(), static_cast<size_t>(kReaders));
  EXPECT_EQ(board["moreAfter"], false);
}

}  // namespace
}  // namespace kivra::test
