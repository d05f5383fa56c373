/*
 * Defers reading a bundle file to a posted callback, which stores either a bundle or an error text
 * and then completes the operation in both cases.
 */
#include "engine/bundles/BundleFileLoad.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleFormat.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourceCache.h"

namespace engine {

std::shared_ptr<BundleFileLoad> BundleFileLoad::Start(std::string assetPath) {
  std::shared_ptr<BundleFileLoad> load(new BundleFileLoad(std::move(assetPath)));
  // The callback holds only a weak reference, so a load whose holders have all let go before it
  // runs is skipped.
  std::weak_ptr<BundleFileLoad> weak = load;
  Engine::Current().Post([weak] {
    if (auto me = weak.lock()) me->Run();
  });
  return load;
}

void BundleFileLoad::Run() {
  auto bytes = Engine::Current().resources().store().Read(path_);
  if (!bytes) {
    error_ = "bundle '" + path_ + "': no such file";
  } else if (bytes->size() > BundleLimits::kMaxBundleBytes) {
    error_ = "bundle '" + path_ + "': larger than the 64 MiB limit";
  } else {
    bundle_ = AssetBundle::LoadFromMemory(*bytes, path_, error_);
  }
  if (!bundle_) Log::Warning(error_);
  Complete();
}

}  // namespace engine
