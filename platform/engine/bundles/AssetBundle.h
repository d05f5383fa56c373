#pragma once
// A loaded bundle: its checked contents, the assets loaded from it (text assets, configuration
// objects, prefab templates, each loaded once by name) and the objects made from its prefabs.
// Bundles are owned by the running engine's BundleRegistry; hold them through Ref<AssetBundle>,
// which reads as none once the bundle is unloaded.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bundles/BundleContents.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class TextAsset;
struct TypeInfo;

class AssetBundle : public Object {
 public:
  AssetBundle(std::shared_ptr<const BundleContents> contents, std::string label);
  ~AssetBundle() override;

  // Reads and checks bundle bytes and loads the bundle; null with the reason in `error` when the
  // bytes are refused or an entry of the bundle is held by a bundle already loaded.
  static AssetBundle* LoadFromMemory(std::string_view bytes, const std::string& label, std::string& error);
  static std::vector<AssetBundle*> GetAllLoadedAssetBundles();

  // The manifest's id, and where the bundle came from (its URL or file).
  const std::string& id() const { return contents_->id(); }
  const std::string& label() const { return label_; }
  const BundleContents& contents() const { return *contents_; }

  bool Contains(const std::string& entryName) const { return contents_->Find(entryName) != nullptr; }
  // Entry names, in the bundle's order.
  std::vector<std::string> GetAllAssetNames() const;
  // Names of the scenes it holds ("scenes/ride.json" -> "ride").
  std::vector<std::string> GetAllScenePaths() const;
  bool isStreamedSceneAssetBundle() const { return !GetAllScenePaths().empty(); }

  // Assets by name, loaded once and kept until the bundle is unloaded; null when the bundle has
  // no such asset (or, for documents, when it does not build; the error is logged).
  TextAsset* LoadText(const std::string& name);                         // resources/<name>.<ext>
  GameObject* LoadPrefab(const std::string& name);                      // prefabs/<name>.json
  Object* LoadObject(const std::string& name, const TypeInfo* wanted);  // resources/<name>.json with a "type"
  // A copy of a prefab of the bundle in the active scene (or under `parent`); the bundle
  // remembers it, so unloading with its objects destroys it.
  GameObject* Instantiate(const std::string& prefabName, GameObject* parent = nullptr);

  // The document of a scene it holds, with a label for messages.
  std::optional<std::pair<Json, std::string>> FindScene(const std::string& sceneName) const;

  // Unloads the bundle (it is freed at once: handles to it read as none). With
  // unloadAllLoadedObjects, the assets loaded from it go too and the objects made from its
  // prefabs are destroyed (at the end of the frame); without, loaded assets stay for the run.
  void Unload(bool unloadAllLoadedObjects);

 private:
  friend class BundleRegistry;
  const BundleEntry* EntryFor(const std::string& folder, const std::string& name, bool jsonOnly) const;
  std::optional<Json> ParseEntry(const BundleEntry& entry) const;

  std::shared_ptr<const BundleContents> contents_;
  std::string label_;
  std::map<std::string, std::unique_ptr<Object>> loaded_;  // key: entry name
  std::vector<Ref<GameObject>> made_;
};

}  // namespace engine
