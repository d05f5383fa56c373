// The stores keep every save that has returned when the process is killed at any moment: a
// child saves in a loop and reports each save that returned; it is killed after a random
// number of them (mostly in the middle of the next save); the store, opened again, holds every
// reported save and passes SQLite's integrity check. For the preferences, the sealed store and
// the backend store.

#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/storage/PrefsStore.h"
#include "engine/storage/SealedStore.h"
#include "engine/util/Random.h"
#include "services/backend/BackendService.h"
#include "services/backend/SafeJson.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace kivra::test {
namespace {

constexpr int kRounds = 6;
constexpr int kMaxSavesBeforeKill = 12;

std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return verdict;
}

// How one store is driven: `save` makes save number n in the running child (true when it
// returned as done); `saved` reads, in the parent, how many saves the store holds.
struct StoreUnderTest {
  const char* name;
  std::filesystem::path file;
  std::function<std::function<bool(int)>()> open;  // in the child: the store, then its save
  std::function<int()> saved;
};

// Runs the rounds: each child goes on from the saves the store already holds.
void KillWhileSaving(const StoreUnderTest& store) {
  engine::Random random(20260101);
  int held = 0;
  for (int round = 0; round < kRounds; ++round) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const int from = held;
    ChildProcess child([&store, from, &reports]() {
      close(reports[0]);
      auto save = store.open();
      for (int n = from + 1;; ++n) {
        if (!save(n)) return 1;
        if (write(reports[1], &n, sizeof n) != sizeof n) return 1;
      }
    });
    ASSERT_TRUE(child.Started());
    close(reports[1]);
    const int wanted = random.NextRange(1, kMaxSavesBeforeKill + 1);
    int reported = from;
    for (int i = 0; i < wanted; ++i)
      ASSERT_EQ(read(reports[0], &reported, sizeof reported), sizeof reported)
          << store.name << ": the child stopped saving";
    // A few more moments, so that the kill falls anywhere in the next save.
    for (int spin = random.NextRange(0, 200); spin > 0; --spin) sched_yield();
    child.Kill();
    // Saves reported after the wanted ones returned too.
    int more = 0;
    while (read(reports[0], &more, sizeof more) == sizeof more) reported = more;
    close(reports[0]);

    EXPECT_EQ(IntegrityCheck(store.file), "ok") << store.name << ", round " << round;
    held = store.saved();
    EXPECT_GE(held, reported) << store.name << ", round " << round << ": a save that returned is lost";
    EXPECT_LE(held, reported + 1) << store.name << ", round " << round;
    EXPECT_FALSE(std::filesystem::exists(store.file.string() + ".corrupt")) << store.name;
  }
}

// Save n sets "count" to n and adds key "k<n>"; the store holds n saves when count is n and
// every key up to it is there.
template <class Store>
int SavedIn(Store& s) {
  const int count = s.GetInt("count", 0);
  for (int n = 1; n <= count; ++n)
    if (s.GetString("k" + std::to_string(n), "") != "save " + std::to_string(n)) return n - 1;
  return count;
}

template <class Store>
std::function<bool(int)> SaveInto(std::shared_ptr<Store> s) {
  return [s](int n) {
    s->SetString("k" + std::to_string(n), "save " + std::to_string(n));
    s->SetInt("count", n);
    return s->Save();
  };
}

TEST(StoreDurabilityTest, PreferencesKeepEveryReturnedSave) {
  TempDir dir("kivra-durable");
  const auto file = dir / "prefs.db";
  KillWhileSaving({"prefs", file, [file] { return SaveInto(std::make_shared<engine::PrefsStore>(file)); },
                   [file] {
                     engine::PrefsStore s(file);
                     return SavedIn(s);
                   }});
}

TEST(StoreDurabilityTest, SealedStoreKeepsEveryReturnedSave) {
  TempDir dir("kivra-durable");
  const auto file = dir / "sealed.db";
  const auto key = dir / "sealed.key";
  KillWhileSaving({"sealed", file, [file, key] { return SaveInto(std::make_shared<engine::SealedStore>(file, key)); },
                   [file, key] {
                     engine::SealedStore s(file, key);
                     return SavedIn(s);
                   }});
}

TEST(StoreDurabilityTest, BackendStoreKeepsEveryReturnedRequest) {
  using services::backend::BackendService;
  TempDir dir("kivra-durable");
  const auto file = dir / "backend.db";
  services::backend::BackendOptions options;
  options.storePath = file;
  options.passwordIterations = 1000;
  options.globalStatisticSteps = {{"saved", {0, 1}}};
  // Each save is one request: a global counter counts up by one.
  auto count = [](BackendService& service, const std::string& session, int by) {
    auto reply = service.Handle(
        {{"operation", "incrementGlobalStats"}, {"sessionId", session}, {"data", {{"statistics", {{"saved", by}}}}}});
    if (!reply.ok()) return -1;
    return (*services::backend::SafeJson::Parse(reply.body))["data"]["statistics"]["saved"].get<int>();
  };
  auto signIn = [](BackendService& service) {
    auto reply = service.Handle({{"operation", "authenticateAnonymous"}, {"data", {{"anonymousId", "durability"}}}});
    return reply.ok() ? (*services::backend::SafeJson::Parse(reply.body))["data"]["sessionId"].get<std::string>()
                      : std::string();
  };
  KillWhileSaving({"backend", file,
                   [options, count, signIn] {
                     auto service = std::make_shared<BackendService>();
                     service->Open(options, nullptr);
                     const std::string session = signIn(*service);
                     return std::function<bool(int)>(
                         [service, session, count](int n) { return count(*service, session, 1) == n; });
                   },
                   [options, count, signIn] {
                     BackendService service;
                     service.Open(options, nullptr);
                     return count(service, signIn(service), 0);
                   }});
}

}  // namespace
}  // namespace kivra::test
