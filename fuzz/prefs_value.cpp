// Stored preference values: one row of any kind and storage class (the first byte picks the
// kind, the second the column's class, the rest is the value) written into a preferences
// file, which the store then opens, checks and decodes as the app's start does.

#include <cstring>
#include <memory>

#include "FuzzSupport.h"
#include "engine/storage/PrefsDatabase.h"
#include "engine/storage/PrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const std::filesystem::path file = kivra::fuzz::ScratchDir() / "prefs-value.db";
  static std::unique_ptr<engine::PrefsDatabase> writer = [] {
    auto db = std::make_unique<engine::PrefsDatabase>(file, engine::PrefsStore::kFormatId);
    db->Open();
    return db;
  }();
  const std::string payload = kivra::fuzz::Text(data + 2, size - 2);
  engine::StoredValue value;
  value.kind = static_cast<engine::ValueKind>(data[0] % 4);  // 3 is no kind at all
  switch (data[1] % 4) {
    case 0: value.raw = std::monostate{}; break;
    case 1: {
      std::int64_t i = 0;
      std::memcpy(&i, payload.data(), std::min(payload.size(), sizeof i));
      value.raw = i;
      break;
    }
    case 2: {
      double d = 0;
      std::memcpy(&d, payload.data(), std::min(payload.size(), sizeof d));
      value.raw = d;
      break;
    }
    default: value.raw = payload; break;
  }
  engine::PrefsDatabase::ChangeSet changes;
  changes.clearAll = true;
  changes.rows["fuzz"] = value;
  if (!writer->Commit(changes)) return 0;
  engine::PrefsStore store(file);
  store.GetInt("fuzz");
  store.GetFloat("fuzz");
  store.GetString("fuzz");
  store.KindOf("fuzz");
  return 0;
}
