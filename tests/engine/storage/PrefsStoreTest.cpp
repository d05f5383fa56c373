/*
 * Runs PrefsStore against real SQLite files in a TempDir and checks what reaches the disk as well
 * as what the live object reports. The usual path is a scoped store that sets values and calls
 * Save, then a second store opened on the same path once the first is gone, so what it reads came
 * from the file. Failures in the middle of Save are made through the row-written hook, which
 * throws in one test and aborts a forked child in another. Damaged input comes from DamagedFiles
 * or from ExecSql, which changes rows behind the store's back, and is judged by the log,
 * MovedAsideTo and the keys that remain.
 */
#include "engine/storage/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/SealedStore.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using kivra::test::ReadFile;
using kivra::test::TempDir;
using kivra::test::WriteFile;

// Runs SQL straight on a file, as another program would.
void ExecSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only, so the calling test carries on. It also needs
  // the helper to return void.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Compares bits so that 0.0f and -0.0f count as different, which == would not show. NaNs are
// matched as a class, because == is false even for a NaN and itself; their payload bits are not
// compared here.
bool SameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Gives 64 * 256 = 16384 bytes holding each byte value 64 times, including NUL and bytes that are
// not valid UTF-8. A store that treated strings as C strings or as text would cut or change it.
std::string EveryByte() {
  std::string bytes;
  for (int round = 0; round < 64; ++round)
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(PrefsStoreTest, ValuesOfEveryTypeRoundTripThroughTheFile) {
  const std::vector<int> ints = {0, 1, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const std::vector<float> floats = {0.0f,
                                     -0.0f,
                                     0.1f,
                                     -3.75f,
                                     1e-30f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  // The s suffix keeps the byte after the NUL: "a\0b"s has three characters, while a plain literal
  // converted to std::string would stop at "a".
  const std::vector<std::string> strings = {"", "hello", "a\0b"s, "line one\nline two\r\n", "ünïcødé ☃", EveryByte()};

  TempDir dir;
  const fs::path path = dir / "prefs.db";
  {
    PrefsStore store(path);
    for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i) store.SetString("string" + std::to_string(i), strings[i]);
    ASSERT_TRUE(store.Save());
  }
  PrefsStore reopened(path);
  // The defaults 7, 7.0f and "default" are not among the tested values, so a key missing from the
  // file fails the check instead of passing by chance.
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(reopened.GetInt("int" + std::to_string(i), 7), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const float got = reopened.GetFloat("float" + std::to_string(i), 7.0f);
    EXPECT_TRUE(SameFloat(got, floats[i])) << "case " << i << ": got " << got << ", want " << floats[i];
  }
  for (std::size_t i = 0; i < strings.size(); ++i)
    EXPECT_EQ(reopened.GetString("string" + std::to_string(i), "default"), strings[i]) << "case " << i;
}

TEST(PrefsStoreTest, AnyNonEmptyKeyIsItsOwnKey) {
  // The two "nul" keys differ only after their NUL byte. If keys were cut there, both would become
  // "nul", the second SetInt would replace the first, and Keys() would hold 8 entries instead of
  // 9.
  const std::vector<std::string> keys = {"simple",       "with space",    "'; DROP TABLE prefs; --",
                                         "nul\0inside"s, "nul\0inside2"s, "line\nbreak",
                                         "ключ",         "%_*?",          std::string(1000, 'k')};
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  {
    PrefsStore store(path);
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i));
    ASSERT_TRUE(store.Save());
  }
  PrefsStore reopened(path);
  EXPECT_EQ(reopened.Keys().size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(reopened.GetInt(keys[i], -1), static_cast<int>(i)) << i;
}

// Getters do not convert between kinds: the int 5 is not read as 5.0f, nor the string "5" as 5. A
// mismatch looks the same to the caller as a missing key, so KindOf or HasKey is needed to tell
// them apart.
TEST(PrefsStoreTest, ReadingAnotherTypeGivesTheDefault) {
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  {
    PrefsStore store(path);
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "5");
    ASSERT_TRUE(store.Save());
  }
  // Types are kept by the file too, so check the reopened store as well as a live one.
  PrefsStore store(path);
  EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("int", "def"), "def");
  EXPECT_EQ(store.GetInt("float", -1), -1);
  EXPECT_EQ(store.GetString("float", "def"), "def");
  EXPECT_EQ(store.GetInt("string", -1), -1);
  EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetFloat("missing"), 0.0f);
  EXPECT_EQ(store.GetString("missing"), "");
}

TEST(PrefsStoreTest, SettingAKeyReplacesItsValueAndType) {
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  {
    PrefsStore store(path);
    store.SetInt("k", 1);
    // Saving the int first means the later string has to replace a row already in the file, not
    // just a pending value.
    ASSERT_TRUE(store.Save());
    store.SetString("k", "now a string");
    // The new kind takes effect at once, before the second Save.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.KindOf("k"), ValueKind::String);
    ASSERT_TRUE(store.Save());
  }
  PrefsStore reopened(path);
  EXPECT_EQ(reopened.GetString("k"), "now a string");
  EXPECT_EQ(reopened.GetInt("k", -1), -1);
  EXPECT_EQ(reopened.KindOf("k"), ValueKind::String);
}

TEST(PrefsStoreTest, HasKeyReflectsUnsavedChanges) {
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  {
    PrefsStore store(path);
    EXPECT_FALSE(store.HasKey("saved"));
    store.SetInt("saved", 1);
    EXPECT_TRUE(store.HasKey("saved"));
    ASSERT_TRUE(store.Save());
  }
  {
    PrefsStore store(path);
    // The deletion and the new key are visible in the live store but die with it, since the
    // destructor does not save. The reopened store therefore shows the opposite answer for both
    // keys.
    store.DeleteKey("saved");
    store.SetFloat("fresh", 1.0f);
    EXPECT_FALSE(store.HasKey("saved"));
    EXPECT_TRUE(store.HasKey("fresh"));
    // Destroyed without saving.
  }
  PrefsStore reopened(path);
  EXPECT_TRUE(reopened.HasKey("saved"));
  EXPECT_FALSE(reopened.HasKey("fresh"));
}

TEST(PrefsStoreTest, ValuesSurviveReopeningOnlyAfterSave) {
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  {
    PrefsStore store(path);
    store.SetInt("coins", 10);
    ASSERT_TRUE(store.Save());
    // Overwrites a value that is already saved and adds a new key, so the reopened store must show
    // 10, not 20, and no trace of "unsaved".
    store.SetInt("coins", 20);
    store.SetString("unsaved", "lost");
  }
  PrefsStore reopened(path);
  EXPECT_EQ(reopened.GetInt("coins"), 10);
  EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST(PrefsStoreTest, DeleteKeyIsDurableAfterSave) {
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  {
    PrefsStore store(path);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("a");
    // Deleting a key that was never set must be harmless: the Save that follows still succeeds.
    store.DeleteKey("never-set");
    ASSERT_TRUE(store.Save());
  }
  PrefsStore reopened(path);
  EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"b"});
}

TEST(PrefsStoreTest, DeleteAllClearsEverythingAndIsDurableAtTheNextSave) {
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  {
    PrefsStore store(path);
    store.SetInt("a", 1);
    store.SetString("b", "two");
    ASSERT_TRUE(store.Save());
    // This clear is never saved, so the next store still finds both "a" and "b".
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.HasKey("a"));
  }
  {
    PrefsStore notSaved(path);
    EXPECT_EQ(notSaved.Keys(), (std::vector<std::string>{"a", "b"}));
    // Clearing and then setting before one Save tests the order of the two: the old rows must go
    // without taking the new "c" with them.
    notSaved.DeleteAll();
    notSaved.SetInt("c", 3);
    ASSERT_TRUE(notSaved.Save());
  }
  PrefsStore reopened(path);
  EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"c"});
  EXPECT_EQ(reopened.GetInt("c"), 3);
}

TEST(PrefsStoreTest, KeysAndKindOfDescribeTheStore) {
  TempDir dir;
  PrefsStore store(dir / "prefs.db");
  store.SetString("zeta", "z");
  store.SetInt("alpha", 1);
  store.SetFloat("mid", 0.5f);
  // Keys come back sorted, not in the order they were set. The other tests that compare Keys()
  // with a literal list rely on this.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"alpha", "mid", "zeta"}));
  EXPECT_EQ(store.KindOf("alpha"), ValueKind::Int);
  EXPECT_EQ(store.KindOf("mid"), ValueKind::Float);
  EXPECT_EQ(store.KindOf("zeta"), ValueKind::String);
  EXPECT_EQ(store.KindOf("missing"), std::nullopt);
}

TEST(PrefsStoreTest, EmptyKeyIsRejectedWithAWarning) {
  TempDir dir;
  LogCapture log;
  PrefsStore store(dir / "prefs.db");
  store.SetInt("", 1);
  store.SetString("", "x");
  EXPECT_FALSE(store.HasKey(""));
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "empty key"));
  // The refused writes leave nothing pending that could make Save fail.
  EXPECT_TRUE(store.Save());
}

TEST(PrefsStoreTest, CreatesTheMissingParentFolder) {
  TempDir dir;
  // Two levels are missing here, so making only the last folder would not be enough.
  const fs::path path = dir / "DATA" / "nested" / "prefs.db";
  PrefsStore store(path);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_TRUE(store.IsPersistent());
}

TEST(PrefsStoreTest, SaveWritesOnlyTheChangesSinceTheLastSave) {
  TempDir dir;
  PrefsStore store(dir / "prefs.db");
  std::vector<int> writes;
  // The hook gets a running count that starts again at 1 in each Save, not the number of rows in
  // the file. Three new keys therefore give 1, 2, 3.
  store.SetRowWrittenHookForTesting([&](int rows) { writes.push_back(rows); });

  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetInt("c", 3);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(writes, (std::vector<int>{1, 2, 3}));

  writes.clear();
  store.SetInt("a", 10);
  store.DeleteKey("b");
  ASSERT_TRUE(store.Save());
  // One changed value and one deletion give 1, 2: a deletion counts as a written row, and the
  // untouched "c" is not written again.
  EXPECT_EQ(writes, (std::vector<int>{1, 2}));

  writes.clear();
  // With no changes pending, Save succeeds without calling the hook.
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(writes.empty());
}

TEST(PrefsStoreTest, FailedSaveKeepsTheFileAndTheChangesPending) {
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  PrefsStore store(path);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());

  store.SetInt("a", 2);
  store.SetInt("b", 3);
  store.SetRowWrittenHookForTesting([](int rows) {
    // Two changes are pending, so the throw comes at the second row, when the first has already
    // been written inside this Save. That first write must be undone as well.
    if (rows == 2) throw std::runtime_error("disk unplugged");
  });
  {
    LogCapture log;
    // The exception does not leave Save: it becomes a false result and a logged error carrying
    // both the file path and the exception's text.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "disk unplugged"));
  }
  {
    // Opened while the first store is still alive, so it also shows that the failed Save has not
    // left the file locked against other readers.
    PrefsStore other(path);
    EXPECT_EQ(other.GetInt("a"), 1);
    EXPECT_FALSE(other.HasKey("b"));
  }
  EXPECT_EQ(store.GetInt("a"), 2);

  store.SetRowWrittenHookForTesting(nullptr);
  // Both changes must still be pending, including the one whose row was written before the throw.
  // Had that row been marked as saved, "a" would stay at 1 in the file.
  ASSERT_TRUE(store.Save());
  PrefsStore other(path);
  EXPECT_EQ(other.GetInt("a"), 2);
  EXPECT_EQ(other.GetInt("b"), 3);
}

// A process killed in the middle of Save leaves the last saved state, whichever row the
// write had reached.
TEST(PrefsStoreCrashTest, KilledMidSaveLeavesTheLastSavedState) {
  constexpr int kBulkRows = 400;  // 8 KiB each: more than SQLite's page cache, so pages spill
  // The two extra rows are the new value of "lives" and the deletion of "name", making 402. The
  // middle case then aborts at row 201 and the last at row 402, with nothing left to do but
  // commit.
  constexpr int kSecondSaveRows = kBulkRows + 2;
  struct Case {
    const char* name;
    bool firstSave;
    int abortAtRow;
  };
  const std::vector<Case> cases = {
      {"during the very first save", false, 1},
      {"after the first row", true, 1},
      {"in the middle", true, kSecondSaveRows / 2},
      {"after the last row, before commit", true, kSecondSaveRows},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path path = dir / "prefs.db";
    // Buffered output would be copied into the child by fork and could be printed twice, so it is
    // flushed first.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The child reports through its exit status only.
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      // The store is opened after the fork because an SQLite connection must not be carried from
      // one process into another.
      PrefsStore store(path);
      if (c.firstSave) {
        store.SetInt("lives", 3);
        store.SetFloat("volume", 0.75f);
        store.SetString("name", "Ada");
        // The child leaves through _exit so that it runs neither the destructors nor the exit
        // handlers of state copied from the parent. An ASSERT here would instead return from the
        // test body and let the child go on running the parent's tests.
        if (!store.Save()) ::_exit(2);
      }
      // Sorted after "bulk...", so these rows are written last.
      store.SetInt("lives", 99);
      store.DeleteKey("name");
      // Starting at 1000 gives all suffixes four digits, "bulk1000" to "bulk1399", so their sorted
      // order is also their numeric order.
      for (int i = 0; i < kBulkRows; ++i) store.SetString("bulk" + std::to_string(1000 + i), std::string(8192, 'x'));
      const int abortAt = c.abortAtRow;
      // Aborting inside the hook ends the process with no stack unwinding, so neither Save nor the
      // store's destructor can tidy up. What is on disk at that moment has to be enough for the
      // next open to recover.
      store.SetRowWrittenHookForTesting([abortAt](int rows) {
        if (rows == abortAt) std::abort();
      });
      store.Save();
      ::_exit(3);  // the hook should have ended the process
    }

    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A normal exit means the abort never came: status 2 says the preparing Save failed, and 3
    // that the whole second Save ran without reaching the chosen row.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGABRT);

    LogCapture log;
    PrefsStore store(path);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "an error was logged on reopening";
    // An interrupted save must not be mistaken for a damaged file, as moving it aside would lose
    // the last saved state.
    EXPECT_FALSE(store.MovedAsideTo().has_value());
    EXPECT_TRUE(store.IsPersistent());
    if (c.firstSave) {
      EXPECT_EQ(store.Keys(), (std::vector<std::string>{"lives", "name", "volume"}));
      EXPECT_EQ(store.GetInt("lives"), 3);
      EXPECT_EQ(store.GetFloat("volume"), 0.75f);
      EXPECT_EQ(store.GetString("name"), "Ada");
    } else {
      // Nothing was ever committed in this case, so the last saved state is an empty store.
      EXPECT_TRUE(store.Keys().empty());
    }

    // And the file takes new saves.
    store.SetInt("after", 1);
    ASSERT_TRUE(store.Save());
    PrefsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("after"), 1);
  }
}

// Builds the damaged file a case starts from.
struct DamagedFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

std::vector<DamagedFile> DamagedFiles() {
  return {
      {"short garbage", [](const fs::path& p) { WriteFile(p, "this is not a database\n"); }},
      {"long garbage",
       [](const fs::path& p) {
         // The fixed seed gives the same bytes in each run, so a failure can be repeated.
         std::mt19937 random(7);
         std::string bytes(16384, '\0');
         for (char& b : bytes) b = static_cast<char>(random());
         WriteFile(p, bytes);
       }},
      {"sqlite file of another program",
       [](const fs::path& p) { ExecSql(p, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1);"); }},
      {"sealed store file",
       [](const fs::path& p) {
         SealedStore sealed(p, p.parent_path() / "key.bin");
         sealed.SetInt("a", 1);
         sealed.Save();
       }},
      {"prefs file with an overwritten page",
       [](const fs::path& p) {
         {
           PrefsStore store(p);
           // 300 values of 200 bytes make 60000 bytes, well over the 12288 that the overwriting
           // below needs.
           for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
           store.Save();
         }
         std::string bytes = ReadFile(p);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 12287, which are pages 2 and 3 at SQLite's default page size
         // of 4096. The header in page 1 stays whole, so the damage shows only when the store
         // looks past it.
         for (std::size_t i = 4096; i < std::size_t{3} * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteFile(p, bytes);
       }},
  };
}

TEST(PrefsStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  for (const DamagedFile& damaged : DamagedFiles()) {
    SCOPED_TRACE(damaged.name);
    TempDir dir;
    const fs::path path = dir / "prefs.db";
    damaged.make(path);
    // Taken before the store opens the file, to prove later that the file moved aside is unchanged
    // byte for byte.
    const std::string original = ReadFile(path);

    LogCapture log;
    {
      PrefsStore store(path);
      EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
      const fs::path aside = path.string() + ".corrupt";
      EXPECT_EQ(store.MovedAsideTo(), aside);
      EXPECT_EQ(ReadFile(aside), original);
      EXPECT_TRUE(store.Keys().empty());
      EXPECT_TRUE(store.IsPersistent());
      store.SetString("fresh", "start");
      ASSERT_TRUE(store.Save());
    }
    // Drops the error logged by the first open, so the check after reopening sees only new
    // messages.
    log.Clear();
    PrefsStore reopened(path);
    EXPECT_EQ(reopened.GetString("fresh"), "start");
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  }
}

TEST(PrefsStoreTest, EachDamagedFileGetsItsOwnName) {
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  const std::vector<std::string> garbage = {"first garbage", "second garbage", "third garbage"};
  const std::vector<fs::path> expected = {path.string() + ".corrupt", path.string() + ".corrupt.1",
                                          path.string() + ".corrupt.2"};
  for (std::size_t i = 0; i < garbage.size(); ++i) {
    WriteFile(path, garbage[i]);
    // Opening moves the garbage aside and frees the path for the next round. The names run
    // .corrupt, .corrupt.1, .corrupt.2, and the contents are compared after the loop so that a
    // later move overwriting an earlier file would be noticed.
    PrefsStore store(path);
    EXPECT_EQ(store.MovedAsideTo(), expected[i]);
  }
  for (std::size_t i = 0; i < garbage.size(); ++i) EXPECT_EQ(ReadFile(expected[i]), garbage[i]);
}

TEST(PrefsStoreTest, EmptyFileIsANewStoreNotADamagedOne) {
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  WriteFile(path, "");
  LogCapture log;
  PrefsStore store(path);
  EXPECT_FALSE(store.MovedAsideTo().has_value());
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
}

TEST(PrefsStoreTest, PathThatIsAFolderKeepsValuesInMemoryAndTouchesNothing) {
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  fs::create_directories(path);
  // A file inside shows that the folder was neither emptied nor replaced.
  WriteFile(path / "inside.txt", "keep me");

  LogCapture log;
  PrefsStore store(path);
  EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
  EXPECT_FALSE(store.IsPersistent());
  store.SetInt("a", 1);
  EXPECT_EQ(store.GetInt("a"), 1);
  // Save reports false because nothing reached the disk, even though the value can still be read
  // from memory. Unlike a damaged file, the folder is not renamed to .corrupt.
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(ReadFile(path / "inside.txt"), "keep me");
  EXPECT_FALSE(fs::exists(path.string() + ".corrupt"));
}

TEST(PrefsStoreTest, FileThatCannotBeReadIsMovedAside) {
  // Root is not held back by permission bits, so the open would succeed and nothing would be
  // moved.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  {
    PrefsStore store(path);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
  }
  // Renaming a file needs write permission on its folder, not on the file, which is why the store
  // can still move aside a file it cannot open.
  fs::permissions(path, fs::perms::none);
  LogCapture log;
  PrefsStore store(path);
  EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
  EXPECT_EQ(store.MovedAsideTo(), fs::path(path.string() + ".corrupt"));
  store.SetInt("b", 2);
  EXPECT_TRUE(store.Save());
}

TEST(PrefsStoreTest, UnreadableRowIsSkippedAndTheRestLoads) {
  TempDir dir;
  const fs::path path = dir / "prefs.db";
  {
    PrefsStore store(path);
    store.SetInt("good", 1);
    store.SetInt("too-big", 2);
    store.SetInt("bad-kind", 3);
    store.SetFloat("float-as-text", 4.0f);
    ASSERT_TRUE(store.Save());
  }
  // The casts are needed because keys are stored as blobs and SQLite never treats a text value as
  // equal to a blob: without them each UPDATE would match no row and still succeed. 99999999999 is
  // beyond the int maximum of 2147483647, and the third row gets a blob where a float is expected.
  ExecSql(path,
          "UPDATE prefs SET value = 99999999999 WHERE key = CAST('too-big' AS BLOB);"
          "UPDATE prefs SET kind = 9 WHERE key = CAST('bad-kind' AS BLOB);"
          "UPDATE prefs SET value = CAST('four' AS BLOB) WHERE key = CAST('float-as-text' AS BLOB);");

  LogCapture log;
  PrefsStore store(path);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"good"});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'too-big'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'bad-kind'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'float-as-text'"));
  // Bad rows cost only themselves; the file stays in place and "good" still loads.
  EXPECT_FALSE(store.MovedAsideTo().has_value());

  // A skipped row can still be replaced.
  store.SetInt("too-big", 5);
  ASSERT_TRUE(store.Save());
  PrefsStore reopened(path);
  EXPECT_EQ(reopened.GetInt("too-big"), 5);
}

}  // namespace
}  // namespace engine
