#pragma once
// The part the preference stores share: every value held in memory, the changes since the
// last save tracked, and Save() writing them through a PrefsDatabase in one transaction.
// How a value becomes a row, and back, is each store's own (Encode/Decode).
// Thread-safe: every call takes the store's lock.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PrefValue.h"
#include "engine/storage/PrefsDatabase.h"

namespace engine {

class CachedStore : public KeyValueStore {
 public:
  ~CachedStore() override = default;
  CachedStore(const CachedStore&) = delete;
  CachedStore& operator=(const CachedStore&) = delete;

  int GetInt(const std::string& key, int def = 0) const override;
  float GetFloat(const std::string& key, float def = 0.0f) const override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override;
  std::vector<std::string> Keys() const override;
  std::optional<ValueKind> KindOf(const std::string& key) const override;

  const std::filesystem::path& Path() const { return db_.Path(); }
  // False when no file could be used: values then live in memory only and Save() fails.
  bool IsPersistent() const;
  // Where a damaged file found at open was moved, if one was.
  std::optional<std::filesystem::path> MovedAsideTo() const;

  // Test only: called inside Save()'s transaction after each row is written, so a test can
  // interrupt (throw) or kill the process in the middle of a save. It runs under the
  // store's lock and must not call back into the store.
  void SetRowWrittenHookForTesting(PrefsDatabase::RowWrittenHook hook);

 protected:
  CachedStore(std::filesystem::path path, std::uint32_t formatId);

  // Opens the file and decodes every row. Derived constructors call it once they can
  // decode; a store that never calls it stays in memory only.
  void Load();

  // Nothing when the row cannot be read as a value (the store logs why).
  virtual std::optional<PrefValue> Decode(const std::string& key, const StoredValue& stored) const = 0;
  // Nothing when the value cannot be written (the store logs why).
  virtual std::optional<StoredValue> Encode(const std::string& key, const PrefValue& value) const = 0;

 private:
  template <typename T>
  T Get(const std::string& key, const T& def) const;
  void Set(const std::string& key, PrefValue value);

  mutable std::mutex mutex_;
  PrefsDatabase db_;
  std::map<std::string, PrefValue> values_;
  // Keys changed since the last save: the new value, or nullopt for a delete.
  std::map<std::string, std::optional<PrefValue>> pending_;
  bool clearPending_ = false;
};

}  // namespace engine
