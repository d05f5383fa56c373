// The version records of the online settings file ("versions" / "version": versions, least
// versions, store links, platform and profile filters), read as the app update check reads them.

#include "FuzzSupport.h"
#include "framework/online/ztAppUpdates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kivra::fuzz::RunningEngine();
  ZT::AppUpdates::API::ztAppUpdates::ParseVersionInfo(kivra::fuzz::Text(data, size));
  return 0;
}
