#pragma once
// Loads the bundles of sceneries and prop packs through the framework's asset-bundle facade,
// keeps every loaded bundle in a table by name (exactly as the caller names it) until
// UnloadBundles, loads lists of bundles one after another with one progress handle, and makes
// scenery and prop objects from a loaded bundle or from a built-in resource folder. Names that
// begin with "Resources/" stand for built-in folders: they count as loaded and cached and are
// never downloaded; so does the empty name of a content pack without a bundle, whose props are
// built-in resources.
//
// A list load runs on the framework's routine host, so it outlives the builder scene; its
// caller cancels it through the handle when the caller goes. A bundle that arrives after
// UnloadBundles does not enter the table: it is unloaded again and its callbacks are not run.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "builder/scenery/AggregatedProgress.h"
#include "engine/math/Vector3.h"
#include "framework/bundles/Progress.h"

namespace engine {
class AssetBundle;
class GameObject;
}  // namespace engine

namespace TRX {

class SceneryAssetLoader {
 public:
  using Done = std::function<void()>;
  using Failed = std::function<void(const std::string&)>;

  static constexpr const char* kBuiltInPrefix = "Resources/";
  static constexpr const char* kNotLoaded = "Unexpected error - bundle not loaded";

  SceneryAssetLoader() = delete;

  static bool IsBuiltIn(const std::string& name);
  static bool IsBundleLoaded(const std::string& name);
  static bool IsBundleCached(const std::string& name);
  // None when the bundle is already loaded (done has then run).
  static std::shared_ptr<ZT::AssetBundles::API::Progress> LoadBundleAsync(const std::string& name, Done done,
                                                                          Failed failed);
  static std::shared_ptr<AggregatedProgress> LoadBundlesAsync(std::vector<std::string> names, Done done, Failed failed);
  static engine::GameObject* InstantiateScenery(const std::string& bundleName, const std::string& objectName,
                                                const engine::Vector3& position);
  static void UnloadBundles();

  // The loaded bundle of that name, or none (built-in names have none).
  static engine::AssetBundle* GetBundle(const std::string& name);
  static int LoadedBundleCount();
};

}  // namespace TRX
