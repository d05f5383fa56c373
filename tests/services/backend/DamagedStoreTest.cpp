// A damaged backend store (truncated, a bad header, or garbage inside) is reported with its
// path, moved aside to "<file>.corrupt", and an empty store takes its place; of several
// processes sharing the store only one moves it, and the others follow to the new file.

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/util/Random.h"
#include "services/backend/BackendService.h"
#include "services/backend/SafeJson.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace kivra::test {
namespace {

using engine::Json;
using services::backend::BackendOptions;
using services::backend::BackendService;
using services::backend::SafeJson;

constexpr std::size_t kPageSize = 4096;

BackendOptions Options(const std::filesystem::path& store) {
  BackendOptions options;
  options.storePath = store;
  options.passwordIterations = 1000;
  options.busyTimeoutMs = 20000;
  return options;
}

// The profile id the store gives this device, or "" when the sign-in failed.
std::string SignIn(BackendService& service, const std::string& device) {
  auto reply = service.Handle({{"operation", "authenticateAnonymous"}, {"data", {{"anonymousId", device}}}});
  if (!reply.ok()) return "";
  return (*SafeJson::Parse(reply.body))["data"]["profileId"].get<std::string>();
}

// A store of a few dozen pages: one profile and its rides.
void MakeStore(const std::filesystem::path& store) {
  BackendService service;
  service.Open(Options(store), nullptr);
  auto reply = service.Handle({{"operation", "authenticateAnonymous"}, {"data", {{"anonymousId", "maker"}}}});
  ASSERT_TRUE(reply.ok()) << reply.body;
  const std::string session = (*SafeJson::Parse(reply.body))["data"]["sessionId"];
  for (int i = 0; i < 120; ++i)
    ASSERT_TRUE(
        service
            .Handle({{"operation", "createEntity"},
                     {"sessionId", session},
                     {"data", {{"entityType", "trxRide"}, {"data", {{"track", std::string(900, 'a' + i % 26)}}}}}})
            .ok());
}

void Overwrite(const std::filesystem::path& file, std::uintmax_t offset, const std::string& bytes) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(std::size_t n, uint32_t seed) {
  engine::Random random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random.NextUInt() & 0xff);
  return bytes;
}

struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path&)> apply;
};

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> cases = {
      {"truncated",
       [](const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }},
      {"truncated-header", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 60); }},
      {"bad-header", [](const std::filesystem::path& f) { Overwrite(f, 0, "this is no store"); }},
      {"garbage-inside",
       [](const std::filesystem::path& f) { Overwrite(f, 3 * kPageSize, RandomBytes(4 * kPageSize, 7)); }},
  };
  return cases;
}

TEST(DamagedStoreTest, DamageIsReportedWithThePathMovedAsideAndAnEmptyStoreServes) {
  for (const auto& damage : Damages()) {
    TempDir dir("kivra-damaged-store");
    const auto store = dir / "backend.db";
    MakeStore(store);
    damage.apply(store);
    const auto damagedSize = std::filesystem::file_size(store);

    engine::LogCapture log;
    BackendService service;
    ASSERT_NO_THROW(service.Open(Options(store), nullptr)) << damage.name;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the backend store " + store.string() + " is damaged"))
        << damage.name;
    EXPECT_TRUE(log.Contains("moved it to " + store.string() + ".corrupt and starting empty")) << damage.name;
    ASSERT_TRUE(std::filesystem::exists(store.string() + ".corrupt")) << damage.name;
    EXPECT_EQ(std::filesystem::file_size(store.string() + ".corrupt"), damagedSize) << damage.name;
    EXPECT_EQ(service.movedAsideTo(), std::filesystem::path(store.string() + ".corrupt"));
    EXPECT_FALSE(SignIn(service, "after").empty()) << damage.name;

    // The next launch finds a sound store and says nothing.
    service.Close();
    log.Clear();
    BackendService next;
    next.Open(Options(store), nullptr);
    EXPECT_FALSE(log.Contains("damaged")) << damage.name;
    EXPECT_FALSE(SignIn(next, "after").empty()) << damage.name;
  }
}

TEST(DamagedStoreTest, ASecondDamagedStoreGoesToTheNextFreeName) {
  TempDir dir("kivra-damaged-store");
  const auto store = dir / "backend.db";
  for (int round = 0; round < 2; ++round) {
    MakeStore(store);
    Overwrite(store, 0, "this is no store");
    BackendService service;
    service.Open(Options(store), nullptr);
    service.Close();
    std::filesystem::remove(store);
  }
  EXPECT_TRUE(std::filesystem::exists(store.string() + ".corrupt"));
  EXPECT_TRUE(std::filesystem::exists(store.string() + ".corrupt.1"));
}

TEST(DamagedStoreTest, AProcessWhoseStoreWasReplacedFollowsToTheNewOne) {
  TempDir dir("kivra-damaged-store");
  const auto store = dir / "backend.db";
  MakeStore(store);
  BackendService earlier;  // another player, already running on the store
  earlier.Open(Options(store), nullptr);
  const std::string before = SignIn(earlier, "device-b");
  ASSERT_FALSE(before.empty());

  Overwrite(store, 0, "this is no store");
  BackendService finder;  // a player started now finds the damage
  finder.Open(Options(store), nullptr);
  const std::string fresh = SignIn(finder, "device-a");
  ASSERT_FALSE(fresh.empty());

  // The running player's next request goes to the new store: it is a new device there, and
  // sees what the finder wrote; nothing more is moved aside.
  const std::string after = SignIn(earlier, "device-b");
  EXPECT_FALSE(after.empty());
  EXPECT_NE(after, before);
  EXPECT_EQ(SignIn(earlier, "device-a"), fresh);
  EXPECT_FALSE(std::filesystem::exists(store.string() + ".corrupt.1"));
}

TEST(DamagedStoreTest, OfSeveralProcessesOpeningADamagedStoreOnlyOneMovesItAside) {
  constexpr int kProcesses = 4;
  TempDir dir("kivra-damaged-store");
  const auto store = dir / "backend.db";
  MakeStore(store);
  Overwrite(store, 3 * kPageSize, RandomBytes(4 * kPageSize, 11));
  std::vector<std::unique_ptr<ChildProcess>> children;
  for (int i = 0; i < kProcesses; ++i) {
    children.push_back(std::make_unique<ChildProcess>([&dir, &store, i] {
      BackendService service;
      service.Open(Options(store), nullptr);
      const std::string shared = SignIn(service, "shared");
      std::ofstream(dir / ("shared-" + std::to_string(i))) << shared;
      return shared.empty() ? 1 : 0;
    }));
    ASSERT_TRUE(children.back()->Started());
  }
  for (auto& child : children) EXPECT_EQ(child->Wait(), 0);
  EXPECT_TRUE(std::filesystem::exists(store.string() + ".corrupt"));
  EXPECT_FALSE(std::filesystem::exists(store.string() + ".corrupt.1"));
  BackendService check;
  check.Open(Options(store), nullptr);
  // Every process signed in to the same new store.
  const std::string shared = SignIn(check, "shared");
  for (int i = 0; i < kProcesses; ++i) {
    std::string seen;
    std::ifstream(dir / ("shared-" + std::to_string(i))) >> seen;
    EXPECT_EQ(seen, shared) << "process " << i;
  }
}

}  // namespace
}  // namespace kivra::test
