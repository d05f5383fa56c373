// Configuration resources ({"type": ..., fields}), the build profiles and core settings among
// them, read by the resource cache.

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/resources/ResourceCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& running = kivra::fuzz::RunningEngine();
  running.resources().ReadObject("Fuzz/Resource", kivra::fuzz::Text(data, size), nullptr);
  return 0;
}
