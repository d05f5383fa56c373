// Whole store files as they may be found in the data folder: the first byte picks the store
// (preferences, sealed preferences, the local backend's store), the rest is the file. Each is
// opened as the app opens it: checked, a damaged file moved aside, every value decoded.

#include "FuzzSupport.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SealedStore.h"
#include "services/backend/BackendService.h"
#include "services/backend/StoreError.h"

namespace {

void RemoveWithCompanions(const std::filesystem::path& file) {
  std::error_code ec;
  for (const char* suffix :
       {"", "-journal", "-wal", "-shm", ".corrupt", ".corrupt-journal", ".corrupt-wal", ".corrupt-shm", ".lock"})
    std::filesystem::remove(file.string() + suffix, ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  kivra::fuzz::RunningEngine();  // the log and clocks
  static const std::filesystem::path key = kivra::fuzz::ScratchDir() / "store-file.key";
  const std::string bytes = kivra::fuzz::Text(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      const auto file = kivra::fuzz::WriteScratch("prefs.db", bytes);
      {
        engine::PrefsStore store(file);
        for (const auto& k : store.Keys()) store.GetString(k), store.GetInt(k), store.GetFloat(k);
      }
      RemoveWithCompanions(file);
      break;
    }
    case 1: {
      const auto file = kivra::fuzz::WriteScratch("sealed.db", bytes);
      {
        engine::SealedStore store(file, key);
        for (const auto& k : store.Keys()) store.GetString(k), store.GetInt(k), store.GetFloat(k);
      }
      RemoveWithCompanions(file);
      break;
    }
    default: {
      const auto file = kivra::fuzz::WriteScratch("backend.db", bytes);
      {
        services::backend::BackendService service;
        services::backend::BackendOptions options;
        options.storePath = file;
        options.passwordIterations = 1;
        options.busyTimeoutMs = 0;
        try {
          service.Open(options, nullptr);
          service.HandleText(R"({"operation": "authenticateAnonymous", "data": {"anonymousId": "fuzz"}})");
        } catch (const services::backend::StoreError&) {
        }
      }
      RemoveWithCompanions(file);
      break;
    }
  }
  return 0;
}
