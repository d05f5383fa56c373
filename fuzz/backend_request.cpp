// Requests to the local backend service, as request text reaches it; the store is in memory
// and started again every few thousand runs so that it stays small.

#include <memory>

#include "FuzzSupport.h"
#include "services/backend/BackendService.h"
#include "services/backend/scripts/RideScripts.h"

namespace {

constexpr int kRunsPerStore = 5000;

services::backend::BackendService& Service() {
  static std::unique_ptr<services::backend::BackendService> service;
  static int runs = 0;
  if (!service || ++runs % kRunsPerStore == 0) {
    service = std::make_unique<services::backend::BackendService>();
    services::backend::RideScripts::Register(*service);
    services::backend::BackendOptions options;
    options.storePath = ":memory:";
    options.passwordIterations = 1;
    int64_t now = 1'767'225'600'000;
    service->Open(options, [now]() mutable { return now += 1000; });
  }
  return *service;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Service().HandleText(kivra::fuzz::Text(data, size));
  return 0;
}
