#pragma once
// The running engine's loaded bundles. Two bundles that hold the same entry (or carry the same
// id) are never loaded at once, as the engine refuses a bundle whose files are already loaded.
// The registry is a scene source: scenes held by loaded bundles load by name.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/BundleContents.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class AssetBundle;
class Engine;
class Object;

class BundleRegistry : public SceneSource {
 public:
  BundleRegistry();
  ~BundleRegistry() override;
  BundleRegistry(const BundleRegistry&) = delete;
  BundleRegistry& operator=(const BundleRegistry&) = delete;

  static BundleRegistry& Current();

  // Loads checked contents as a bundle; null with the reason in `error` when one of its entries
  // is held by a loaded bundle.
  AssetBundle* Load(std::shared_ptr<const BundleContents> contents, const std::string& label, std::string& error);
  void Unload(AssetBundle* bundle, bool unloadAllLoadedObjects);
  void UnloadAll(bool unloadAllLoadedObjects);

  std::vector<AssetBundle*> loaded() const;
  // The loaded bundle that holds the entry, or null.
  AssetBundle* Holding(const std::string& entryName) const;

  std::optional<std::pair<Json, std::string>> FindScene(const std::string& name) override;

 private:
  Engine* engine_ = nullptr;
  std::vector<std::unique_ptr<AssetBundle>> bundles_;
  // Assets of bundles unloaded without their objects: kept for the rest of the run.
  std::vector<std::unique_ptr<Object>> orphans_;
};

}  // namespace engine
