// Sealed values: any bytes opened by the sealer, and the same bytes as a row of a sealed
// preferences file that the tamper-resistant store opens and decodes (the first byte picks
// the value's kind).

#include <memory>

#include "FuzzSupport.h"
#include "engine/storage/AesGcmSealer.h"
#include "engine/storage/PrefsDatabase.h"
#include "engine/storage/SealedStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const std::filesystem::path file = kivra::fuzz::ScratchDir() / "sealed-blob.db";
  static const std::filesystem::path key = kivra::fuzz::ScratchDir() / "sealed-blob.key";
  static std::unique_ptr<engine::PrefsDatabase> writer = [] {
    auto db = std::make_unique<engine::PrefsDatabase>(file, engine::SealedStore::kFormatId);
    db->Open();
    return db;
  }();
  static const engine::AesGcmSealer sealer(engine::AesGcmSealer::Key{});
  const std::string blob = kivra::fuzz::Text(data + 1, size - 1);
  sealer.Open(blob, "fuzz");

  engine::StoredValue value;
  value.kind = static_cast<engine::ValueKind>(data[0] % 3);
  value.raw = blob;
  engine::PrefsDatabase::ChangeSet changes;
  changes.clearAll = true;
  changes.rows["fuzz"] = value;
  if (!writer->Commit(changes)) return 0;
  engine::SealedStore store(file, key);
  store.GetString("fuzz");
  store.GetInt("fuzz");
  store.GetFloat("fuzz");
  return 0;
}
