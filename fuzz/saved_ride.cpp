// The saved ride (the builder's ride format: instances, scenery, name, props), read as opening a
// shared or stored ride reads it; what was read writes out and reads back.

#include "FuzzSupport.h"
#include "builder/PersistentData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kivra::fuzz::RunningEngine();
  const TRX::SavedRideReadResult read =
      TRX::ReadPersistentData(std::string_view(reinterpret_cast<const char*>(data), size));
  if (read.data) TRX::ReadPersistentData(read.data->JsonExport());
  return 0;
}
