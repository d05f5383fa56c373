/*
 * Owns the loaded bundles and answers lookups of entries and scenes across them. Load adds a
 * bundle only if its id and all its entry names are new, Unload takes one out again, and the scene
 * manager reaches the bundles through FindScene. Callers get raw pointers, which are valid until
 * that bundle is unloaded.
 */
#include "engine/bundles/BundleRegistry.h"

#include <algorithm>

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

BundleRegistry::BundleRegistry() : engine_(&Engine::Current()) { engine_->scenes().AddSource(this); }

BundleRegistry::~BundleRegistry() {
  // Leaves the scene manager before the bundles go, so it keeps no pointer to a dying source.
  engine_->scenes().RemoveSource(this);
  // The engine is ending: objects made from the bundles went with their scenes.
  bundles_.clear();
  orphans_.clear();
}

BundleRegistry& BundleRegistry::Current() { return Engine::Current().Static<BundleRegistry>(); }

AssetBundle* BundleRegistry::Load(std::shared_ptr<const BundleContents> contents, const std::string& label,
                                  std::string& error) {
  for (const auto& b : bundles_) {
    if (b->id() == contents->id()) {
      error = "bundle '" + label + "': a bundle with the id '" + contents->id() + "' is already loaded ('" +
              b->label() + "')";
      return nullptr;
    }
    // Every new entry is tested against every loaded bundle before anything is added, so a refusal
    // leaves the registry unchanged.
    for (const BundleEntry& e : contents->entries()) {
      if (b->Contains(e.name)) {
        error = "bundle '" + label + "': entry '" + e.name + "' is already loaded from bundle '" + b->label() + "'";
        return nullptr;
      }
    }
  }
  bundles_.push_back(std::make_unique<AssetBundle>(std::move(contents), label));
  return bundles_.back().get();
}

void BundleRegistry::Unload(AssetBundle* bundle, bool unloadAllLoadedObjects) {
  // The pointer is only compared, so null or an already unloaded bundle simply does nothing.
  auto it = std::find_if(bundles_.begin(), bundles_.end(), [bundle](const auto& b) { return b.get() == bundle; });
  if (it == bundles_.end()) return;
  std::unique_ptr<AssetBundle> gone = std::move(*it);
  bundles_.erase(it);
  if (unloadAllLoadedObjects) {
    // The reference is tested first because an object may already be gone.
    for (const Ref<GameObject>& made : gone->made_)
      if (made) Destroy(made.get());
  } else {
    // Ownership of the assets moves to orphans_, so objects still using them keep valid pointers.
    for (auto& [name, asset] : gone->loaded_) orphans_.push_back(std::move(asset));
  }
  gone->loaded_.clear();
  Log::Info("Unloaded bundle '" + gone->label() + "'");
}

void BundleRegistry::UnloadAll(bool unloadAllLoadedObjects) {
  while (!bundles_.empty()) Unload(bundles_.back().get(), unloadAllLoadedObjects);
}

std::vector<AssetBundle*> BundleRegistry::loaded() const {
  std::vector<AssetBundle*> out;
  for (const auto& b : bundles_) out.push_back(b.get());
  return out;
}

// Load keeps entry names unique across bundles, so at most one can match.
AssetBundle* BundleRegistry::Holding(const std::string& entryName) const {
  for (const auto& b : bundles_)
    if (b->Contains(entryName)) return b.get();
  return nullptr;
}

std::optional<std::pair<Json, std::string>> BundleRegistry::FindScene(const std::string& name) {
  for (const auto& b : bundles_)
    if (auto found = b->FindScene(name)) return found;
  return std::nullopt;
}

}  // namespace engine
