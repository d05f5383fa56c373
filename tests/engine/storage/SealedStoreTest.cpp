/*
 * Checks that SealedStore keeps values encrypted in its database under a key held in a separate
 * file, and that altered data is refused rather than returned. Tests save through one store,
 * change the database through RawFile or the key file through file calls, then open a second store
 * on the same Paths. A row that fails to open reads as absent with a warning, while an unusable
 * database or a wrong-sized key file is moved aside with an error. When no key can be had at all,
 * the store works in memory and leaves the database untouched.
 */
#include "engine/storage/SealedStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/PrefsStore.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using kivra::test::ReadFile;
using kivra::test::TempDir;
using kivra::test::WriteFile;

// Masks off the file type and keeps only the permission bits. EXPECT is used because ASSERT cannot
// appear in a function that returns a value; if stat fails, the zeroed struct makes the result 0.
unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 0777;
}

// Direct access to the file's rows, as someone editing the file would have.
class RawFile {
 public:
  explicit RawFile(const fs::path& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
  // sqlite3_close refuses to close while a statement is still open, so the methods that prepare
  // one finalize it before they return.
  ~RawFile() { sqlite3_close(db_); }
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  std::string Value(const std::string& key) {
    sqlite3_stmt* st = Prepare("SELECT value FROM prefs WHERE key = ?1");
    // The key is bound as a blob because it is stored as one; bound as text it would match no row.
    sqlite3_bind_blob(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string value;
    // The bytes are copied before the statement is finalized, since SQLite's pointer is not valid
    // after that. With no matching row the result is an empty string.
    if (sqlite3_step(st) == SQLITE_ROW)
      value.assign(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                   static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    sqlite3_finalize(st);
    return value;
  }

  void SetValue(const std::string& key, const std::string& value) {
    sqlite3_stmt* st = Prepare("UPDATE prefs SET value = ?2 WHERE key = ?1");
    sqlite3_bind_blob(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    // An UPDATE that matches no row also ends in SQLITE_DONE, so the change count is what proves
    // the edit took place.
    EXPECT_EQ(sqlite3_changes(db_), 1);
    sqlite3_finalize(st);
  }

  void Exec(const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }

 private:
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    return st;
  }

  sqlite3* db_ = nullptr;
};

struct Paths {
  // Must stay the first member: db and key are built from it, and members are initialized in the
  // order they are declared.
  TempDir dir;
  fs::path db = dir / "DATA" / "sealed.db";
  fs::path key = dir / "DATA" / "sealed.key";
};

TEST(SealedStoreTest, ValuesRoundTripAcrossReopen) {
  Paths paths;
  const float nan = std::bit_cast<float>(0x7fc12345u);  // a NaN with a payload, kept bit for bit
  {
    SealedStore store(paths.db, paths.key);
    store.SetInt("coins", 1234);
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetFloat("best-lap", 63.125f);
    store.SetFloat("nan", nan);
    store.SetFloat("negative-zero", -0.0f);
    store.SetString("name", "Ada\0Lovelace\n"s);
    store.SetString("empty", "");
    ASSERT_TRUE(store.Save());
  }
  LogCapture log;
  SealedStore store(paths.db, paths.key);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
  EXPECT_EQ(store.GetInt("coins"), 1234);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetFloat("best-lap"), 63.125f);
  // Compared as bits because a NaN is not equal to itself, and a plain NaN check would miss a
  // changed payload.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("nan")), 0x7fc12345u);
  // -0.0f == 0.0f, so only the sign bit tells them apart. The default of 1.0f is positive, so a
  // missing key fails here too.
  EXPECT_TRUE(std::signbit(store.GetFloat("negative-zero", 1.0f)));
  EXPECT_EQ(store.GetString("name"), "Ada\0Lovelace\n"s);
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.KindOf("best-lap"), ValueKind::Float);
  EXPECT_EQ(store.GetInt("best-lap", -1), -1);
}

TEST(SealedStoreTest, ValuesAreNotInTheFileInTheClear) {
  Paths paths;
  const std::string secret = "SECRET-UNLOCK-CODE-8472";
  {
    SealedStore store(paths.db, paths.key);
    store.SetString("code", secret);
    store.SetInt("coins", 0x5EC2E7);
    ASSERT_TRUE(store.Save());
  }
  const std::string file = ReadFile(paths.db);
  EXPECT_EQ(file.find(secret), std::string::npos);
  // 0x5EC2E7 stored as a little-endian int begins with the bytes E7 C2 5E, which is how it would
  // appear if written unsealed.
  EXPECT_EQ(file.find("\xE7\xC2\x5E"), std::string::npos);

  RawFile raw(paths.db);
  // nonce + ciphertext + tag
  EXPECT_EQ(raw.Value("code").size(), 12 + secret.size() + 16);
  EXPECT_EQ(raw.Value("coins").size(), 12 + 4 + 16u);
}

TEST(SealedStoreTest, EverySaveUsesAFreshNonce) {
  Paths paths;
  SealedStore store(paths.db, paths.key);
  store.SetInt("coins", 7);
  ASSERT_TRUE(store.Save());
  const std::string first = RawFile(paths.db).Value("coins");
  // Setting an equal value still counts as a change and is sealed again; if it were skipped, the
  // two reads would return the same bytes.
  store.SetInt("coins", 7);
  ASSERT_TRUE(store.Save());
  const std::string second = RawFile(paths.db).Value("coins");
  EXPECT_NE(first.substr(0, 12), second.substr(0, 12));
  EXPECT_NE(first, second);
}

// Each case edits the saved file; "coins" must then read as absent, with a warning that
// names it and not its value, while "gems" stays readable.
TEST(SealedStoreTest, TamperedValueReadsAsAbsentWithAWarning) {
  struct Case {
    const char* name;
    std::function<void(RawFile&)> tamper;
  };
  // Builds an edit that flips the lowest bit of one byte. The sealed int is 32 bytes: nonce 0 to
  // 11, ciphertext 12 to 15, tag 16 to 31. Index 13 thus hits the ciphertext, and npos is clamped
  // to 31, the last tag byte.
  auto flipByte = [](std::size_t index) {
    return [index](RawFile& raw) {
      std::string value = raw.Value("coins");
      const std::size_t at = index < value.size() ? index : value.size() - 1;
      value[at] = static_cast<char>(value[at] ^ 0x01);
      raw.SetValue("coins", value);
    };
  };
  // The value copied from "gems" is validly sealed under the same key file, so refusing it shows
  // that the seal is bound to the row's key; the relabelled case shows the same for its kind.
  // Cutting to 20 bytes leaves less than the 28 that nonce and tag need by themselves.
  const std::vector<Case> cases = {
      {"a nonce byte flipped", flipByte(0)},
      {"a ciphertext byte flipped", flipByte(13)},
      {"a tag byte flipped", flipByte(std::string::npos)},
      {"another key's value copied over it", [](RawFile& raw) { raw.SetValue("coins", raw.Value("gems")); }},
      {"relabelled as a float",
       [](RawFile& raw) { raw.Exec("UPDATE prefs SET kind = 1 WHERE key = CAST('coins' AS BLOB)"); }},
      {"cut short", [](RawFile& raw) { raw.SetValue("coins", raw.Value("coins").substr(0, 20)); }},
      {"replaced by a plain integer",
       [](RawFile& raw) { raw.Exec("UPDATE prefs SET value = 99999 WHERE key = CAST('coins' AS BLOB)"); }},
      {"replaced by NULL",
       [](RawFile& raw) { raw.Exec("UPDATE prefs SET value = NULL WHERE key = CAST('coins' AS BLOB)"); }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paths paths;
    {
      SealedStore store(paths.db, paths.key);
      store.SetInt("coins", 31337);
      store.SetInt("gems", 5);
      ASSERT_TRUE(store.Save());
    }
    {
      // The scope closes this connection before the store opens the file.
      RawFile raw(paths.db);
      c.tamper(raw);
    }

    LogCapture log;
    SealedStore store(paths.db, paths.key);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", -1), -1);
    EXPECT_EQ(store.KindOf("coins"), std::nullopt);
    EXPECT_EQ(store.GetInt("gems"), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'coins'"));
    EXPECT_EQ(log.Count("'gems'"), 0);
    // The original value must not leak into the log through the warning.
    EXPECT_FALSE(log.Contains("31337"));
    EXPECT_FALSE(store.MovedAsideTo().has_value());

    // The key can be written again.
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    SealedStore reopened(paths.db, paths.key);
    EXPECT_EQ(reopened.GetInt("coins"), 1);
  }
}

TEST(SealedStoreTest, KeyFileIsMadeOwnerOnlyWhateverTheUmask) {
  Paths paths;
  // Made before the umask changes, because a folder created under 0277 would get mode 0500 and no
  // file could be added to it.
  fs::create_directories(paths.key.parent_path());
  // A umask that would take the owner's write bit away.
  const mode_t previous = ::umask(0277);
  { SealedStore store(paths.db, paths.key); }
  ::umask(previous);
  ASSERT_TRUE(fs::is_regular_file(paths.key));
  EXPECT_EQ(fs::file_size(paths.key), 32u);
  EXPECT_EQ(ModeOf(paths.key), 0600u);
}

TEST(SealedStoreTest, WidePermissionsOnTheKeyFileAreNarrowed) {
  Paths paths;
  {
    SealedStore store(paths.db, paths.key);
    store.SetInt("coins", 3);
    ASSERT_TRUE(store.Save());
  }
  ASSERT_EQ(::chmod(paths.key.c_str(), 0644), 0);
  LogCapture log;
  SealedStore store(paths.db, paths.key);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, paths.key.string()));
  EXPECT_EQ(ModeOf(paths.key), 0600u);
  // Narrowing the mode keeps the key itself, so values sealed earlier still open.
  EXPECT_EQ(store.GetInt("coins"), 3);
}

TEST(SealedStoreTest, WrongSizedKeyFileIsMovedAsideAndReplaced) {
  struct Case {
    const char* name;
    std::size_t keep;
    std::string extra;
  };
  const std::vector<Case> cases = {{"truncated", 16, ""}, {"empty", 0, ""}, {"too long", 32, "\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paths paths;
    {
      SealedStore store(paths.db, paths.key);
      store.SetInt("coins", 50);
      store.SetString("name", "Ada");
      ASSERT_TRUE(store.Save());
    }
    // The too-long case keeps all 32 bytes and adds a newline, giving 33. The key is still in
    // there, but the store accepts only the exact size and does not trim.
    const std::string damaged = ReadFile(paths.key).substr(0, c.keep) + c.extra;
    WriteFile(paths.key, damaged);

    LogCapture log;
    {
      SealedStore store(paths.db, paths.key);
      EXPECT_TRUE(log.Contains(LogLevel::Error, paths.key.string()));
      // The old key file is kept under the new name, not deleted, while a fresh 32-byte key takes
      // its place.
      EXPECT_EQ(ReadFile(paths.key.string() + ".corrupt"), damaged);
      EXPECT_EQ(fs::file_size(paths.key), 32u);
      EXPECT_EQ(ModeOf(paths.key), 0600u);
      // Sealed under the old key: unreadable now, and said so.
      EXPECT_FALSE(store.HasKey("coins"));
      EXPECT_FALSE(store.HasKey("name"));
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "'coins'"));
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "'name'"));
      store.SetInt("coins", 7);
      ASSERT_TRUE(store.Save());
    }
    SealedStore reopened(paths.db, paths.key);
    EXPECT_EQ(reopened.GetInt("coins"), 7);
  }
}

TEST(SealedStoreTest, UnusableKeyFileKeepsValuesInMemoryAndLeavesTheFileAlone) {
  Paths paths;
  {
    SealedStore store(paths.db, paths.key);
    store.SetInt("coins", 9);
    ASSERT_TRUE(store.Save());
  }
  const std::string before = ReadFile(paths.db);
  fs::remove(paths.key);
  // A folder at the key path can be neither read as a key nor written as one, which leaves the
  // store with no key at all.
  fs::create_directory(paths.key);

  LogCapture log;
  SealedStore store(paths.db, paths.key);
  EXPECT_TRUE(log.Contains(LogLevel::Error, paths.key.string()));
  EXPECT_FALSE(store.IsPersistent());
  store.SetInt("coins", 10);
  EXPECT_EQ(store.GetInt("coins"), 10);
  EXPECT_FALSE(store.Save());
  // Save must not touch the database without a key: the rows sealed under the lost key stay byte
  // for byte as they were.
  EXPECT_EQ(ReadFile(paths.db), before);
  EXPECT_TRUE(fs::is_directory(paths.key));
}

TEST(SealedStoreTest, DamagedDatabaseIsMovedAsideAndTheStoreStartsEmpty) {
  Paths paths;
  fs::create_directories(paths.db.parent_path());
  WriteFile(paths.db, "garbage, not sqlite");
  LogCapture log;
  {
    SealedStore store(paths.db, paths.key);
    EXPECT_TRUE(log.Contains(LogLevel::Error, paths.db.string()));
    EXPECT_EQ(ReadFile(paths.db.string() + ".corrupt"), "garbage, not sqlite");
    EXPECT_TRUE(store.Keys().empty());
    store.SetInt("coins", 1);
    // The second open must find the key file from the first one, or the value just sealed could
    // not be read.
    ASSERT_TRUE(store.Save());
  }
  SealedStore reopened(paths.db, paths.key);
  EXPECT_EQ(reopened.GetInt("coins"), 1);
}

TEST(SealedStoreTest, PlainPrefsFileIsNotTakenForASealedOne) {
  Paths paths;
  {
    PrefsStore plain(paths.db);
    plain.SetInt("coins", 999999);
    ASSERT_TRUE(plain.Save());
  }
  LogCapture log;
  SealedStore store(paths.db, paths.key);
  EXPECT_FALSE(store.HasKey("coins"));
  // Both stores use a table named prefs, yet the whole file is refused instead of its rows being
  // skipped one by one. The plain 999999 therefore never shows up as a sealed value.
  EXPECT_EQ(store.MovedAsideTo(), fs::path(paths.db.string() + ".corrupt"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, paths.db.string()));
}

}  // namespace
}  // namespace engine
