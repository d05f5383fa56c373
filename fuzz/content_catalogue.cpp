// The builder's content catalogue (prop packs and their props), read as the built-in catalogue
// resource is read; what was read writes out and reads back.

#include "FuzzSupport.h"
#include "online/rides/records/TRXO_CONTENT_DATABASE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kivra::fuzz::RunningEngine();
  TRX::Online::TRXO_CONTENT_DATABASE db;
  if (db.TryImportJson(kivra::fuzz::Text(data, size))) {
    TRX::Online::TRXO_CONTENT_DATABASE again;
    again.TryImportJson(db.ExportJson());
  }
  return 0;
}
