/*
 * Serves preferences from a map in memory and replays the changes to disk on request. Load fills
 * the map once from the database; after that reads touch only the map, while each set or delete
 * updates the map and records the latest change per key. Save encodes those records into one
 * change set and forgets them only once the database has committed it.
 */
#include "engine/storage/CachedStore.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/storage/LogText.h"

namespace engine {

CachedStore::CachedStore(std::filesystem::path path, std::uint32_t formatId) : db_(std::move(path), formatId) {}

void CachedStore::Load() {
  std::lock_guard lock(mutex_);
  // A row that does not decode is left out of memory but stays in the file, because nothing is
  // recorded as pending for it.
  for (PrefsDatabase::Row& row : db_.Open()) {
    if (std::optional<PrefValue> value = Decode(row.key, row.value))
      values_.insert_or_assign(std::move(row.key), std::move(*value));
  }
}

template <typename T>
T CachedStore::Get(const std::string& key, const T& def) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  // get_if gives null when the key holds another type, so GetInt on a key set by SetFloat returns
  // def; no conversion takes place.
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : def;
}

int CachedStore::GetInt(const std::string& key, int def) const { return Get<int>(key, def); }

float CachedStore::GetFloat(const std::string& key, float def) const { return Get<float>(key, def); }

std::string CachedStore::GetString(const std::string& key, const std::string& def) const {
  return Get<std::string>(key, def);
}

void CachedStore::Set(const std::string& key, PrefValue value) {
  if (key.empty()) {
    Log::Warning("ignoring a preference set with an empty key in " + db_.Path().string());
    return;
  }
  std::lock_guard lock(mutex_);
  // Copied into the first map and moved into the second, so the order of these two lines matters.
  values_.insert_or_assign(key, value);
  pending_.insert_or_assign(key, std::move(value));
}

void CachedStore::SetInt(const std::string& key, int value) { Set(key, value); }

void CachedStore::SetFloat(const std::string& key, float value) { Set(key, value); }

void CachedStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool CachedStore::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) > 0;
}

void CachedStore::DeleteKey(const std::string& key) {
  if (key.empty()) return;
  std::lock_guard lock(mutex_);
  values_.erase(key);
  // Recorded even for a key not in memory: it may be on disk as a row that did not decode.
  pending_.insert_or_assign(key, std::nullopt);
}

void CachedStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  // Earlier changes are dropped because the clear covers them. Sets made after this call are
  // recorded anew, and Commit writes them after the clear.
  pending_.clear();
  clearPending_ = true;
}

bool CachedStore::Save() {
  std::lock_guard lock(mutex_);
  if (!clearPending_ && pending_.empty()) return true;
  // Without a file there is nothing to encode for; Commit reports it.
  if (!db_.IsOpen()) return db_.Commit(PrefsDatabase::ChangeSet{});

  PrefsDatabase::ChangeSet changes;
  changes.clearAll = clearPending_;
  for (const auto& [key, value] : pending_) {
    if (!value) {
      changes.rows.emplace(key, std::nullopt);
      continue;
    }
    std::optional<StoredValue> stored = Encode(key, *value);
    if (!stored) {
      Log::Error("could not save preferences to " + db_.Path().string() + ": the value of key " + QuoteForLog(key) +
                 " could not be encoded; nothing was written");
      // The change set is still only in memory here, so one value that cannot be encoded holds
      // back the whole save and every change stays pending.
      return false;
    }
    changes.rows.emplace(key, std::move(*stored));
  }
  if (!db_.Commit(changes)) return false;
  // Reached only after a successful commit; clearing earlier would lose the changes when a write
  // fails. The lock is held throughout, so no set can slip in between.
  pending_.clear();
  clearPending_ = false;
  return true;
}

std::vector<std::string> CachedStore::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

std::optional<ValueKind> CachedStore::KindOf(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return KindOfValue(it->second);
}

bool CachedStore::IsPersistent() const {
  std::lock_guard lock(mutex_);
  return db_.IsOpen();
}

std::optional<std::filesystem::path> CachedStore::MovedAsideTo() const {
  std::lock_guard lock(mutex_);
  return db_.MovedAsideTo();
}

void CachedStore::SetRowWrittenHookForTesting(PrefsDatabase::RowWrittenHook hook) {
  std::lock_guard lock(mutex_);
  db_.SetRowWrittenHookForTesting(std::move(hook));
}

}  // namespace engine
