// Several processes serving from one store file at the same time.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "services/backend/BackendService.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/SafeJson.h"
#include "support/TempDir.h"

namespace kivra::test {
namespace {

using engine::Json;
using services::backend::BackendOptions;
using services::backend::BackendService;
using services::backend::SafeJson;

constexpr int kProcesses = 4;
constexpr int kIncrements = 40;

Json Call(BackendService& service, const std::string& operation, const Json& data, const std::string& session) {
  auto reply = service.Handle({{"operation", operation}, {"sessionId", session}, {"data", data}});
  if (!reply.ok()) return Json{{"failed", reply.reasonCode}};
  return (*SafeJson::Parse(reply.body))["data"];
}

BackendOptions Options(const TempDir& dir) {
  BackendOptions options;
  options.storePath = dir / "shared.db";
  options.busyTimeoutMs = 20000;
  return options;
}

// One process's work; true when every request succeeded.
bool Worker(const TempDir& dir, int index) {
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
    first.Open(Options(dir), nullptr);
  }
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = false;
      try {
        ok = Worker(dir, i);
      } catch (...) {
      }
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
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

  std::set<std::string> owners;
  for (int i = 0; i < kProcesses; ++i) {
    Json device = Call(service, "authenticateAnonymous", {{"anonymousId", "device-" + std::to_string(i)}}, "");
    Json mine = Call(service, "getEntityList", {{"where", {{"ownerId", device["profileId"]}}}, {"maxReturn", 10}},
                     device["sessionId"]);
    ASSERT_EQ(mine["entityListCount"], 1);
    owners.insert(mine["entityList"][0]["ownerId"].get<std::string>());
    if (i == 0) continue;
    // device-0's session cannot touch another process's entity.
    const std::string theirs = mine["entityList"][0]["entityId"];
    EXPECT_EQ(Call(service, "deleteEntity", {{"entityId", theirs}}, session)["failed"],
              services::backend::ReasonCodes::kNotOwner);
  }
  EXPECT_EQ(owners.size(), static_cast<size_t>(kProcesses));
}

}  // namespace
}  // namespace kivra::test
