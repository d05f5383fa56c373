// A bundle file (zip archive with its manifest), read as a download, the cache or a local file
// is read: bytes in, checked contents or one error out.

#include "FuzzSupport.h"
#include "engine/bundles/BundleReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kivra::fuzz::RunningEngine();
  engine::BundleReader::Read(std::span<const std::uint8_t>(data, size), "fuzz.bundle");
  return 0;
}
