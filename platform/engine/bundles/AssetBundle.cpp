/*
 * Turns a bundle's checked entries into live objects on demand. The loaders find an entry by
 * folder and name, build an object from its data and keep it in loaded_, which owns it, so later
 * calls return the same pointer. Instantiate copies a loaded prefab and records the copy in made_.
 * Loading and unloading of the bundle itself go through BundleRegistry.
 */
#include "engine/bundles/AssetBundle.h"

#include "engine/bundles/BundleNames.h"
#include "engine/bundles/BundleReader.h"
#include "engine/bundles/BundleRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/resources/Asset.h"
#include "engine/resources/ResourceCache.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/util/JsonReader.h"

namespace engine {

AssetBundle::AssetBundle(std::shared_ptr<const BundleContents> contents, std::string label)
    : contents_(std::move(contents)), label_(std::move(label)) {
  SetName(contents_->id());
}

AssetBundle::~AssetBundle() = default;

AssetBundle* AssetBundle::LoadFromMemory(std::string_view bytes, const std::string& label, std::string& error) {
  BundleReadResult read = BundleReader::Read(bytes, label);
  // A failed read ends here with the reader's reason, so the registry only receives contents that
  // passed its checks.
  if (!read) {
    error = read.error;
    return nullptr;
  }
  return BundleRegistry::Current().Load(std::move(read.bundle), label, error);
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() { return BundleRegistry::Current().loaded(); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  for (const BundleEntry& e : contents_->entries()) out.push_back(e.name);
  return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> out;
  for (const BundleEntry& e : contents_->entries())
    if (e.kind == BundleEntryKind::Scene) out.push_back(BundleNames::AssetNameOf(e.name));
  return out;
}

// Returns the first match in bundle order, or null. The folder is compared with its slash, so
// "scenes" does not match an entry under "scenes2/". With jsonOnly, a same-named entry of another
// extension is passed over and the search goes on.
const BundleEntry* AssetBundle::EntryFor(const std::string& folder, const std::string& name, bool jsonOnly) const {
  for (const BundleEntry& e : contents_->entries()) {
    if (!e.name.starts_with(folder + "/") || BundleNames::AssetNameOf(e.name) != name) continue;
    if (jsonOnly && !e.name.ends_with(".json")) continue;
    return &e;
  }
  return nullptr;
}

std::optional<Json> AssetBundle::ParseEntry(const BundleEntry& entry) const {
  std::string why;
  // The depth limit bounds the nesting of a document that came from outside the app; a failure is
  // logged here, so callers just return null.
  auto doc = JsonReader::Parse(entry.data, &why, BundleLimits::kMaxJsonDepth);
  if (!doc) Log::Error("bundle '" + label_ + "': entry '" + entry.name + "': " + why);
  return doc;
}

TextAsset* AssetBundle::LoadText(const std::string& name) {
  const BundleEntry* e = EntryFor("resources", name, false);
  if (!e) return nullptr;
  // The suffix keeps the text form apart from an object or prefab that other loaders store under
  // the plain entry name. The static_cast below relies on this, since only TextAssets are stored
  // under such keys.
  const std::string key = e->name + "#text";
  if (auto it = loaded_.find(key); it != loaded_.end()) return static_cast<TextAsset*>(it->second.get());
  auto asset = std::make_unique<TextAsset>(e->data);
  asset->SetResourceName(name);
  // The object's name is the part after the last slash: "WordFilter/words" becomes "words", and a
  // name without a slash is kept whole.
  asset->SetName(name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1));
  TextAsset* raw = asset.get();
  loaded_[key] = std::move(asset);
  return raw;
}

GameObject* AssetBundle::LoadPrefab(const std::string& name) {
  const BundleEntry* e = EntryFor("prefabs", name, true);
  // The prefabs folder wins; a resources document of that name is tried only when it has no match.
  if (!e) e = EntryFor("resources", name, true);
  if (!e) return nullptr;
  // LoadObject uses the same key for a resources entry, so the cached object may be something
  // other than a GameObject; the cast then gives null.
  if (auto it = loaded_.find(e->name); it != loaded_.end()) return dynamic_cast<GameObject*>(it->second.get());
  auto doc = ParseEntry(*e);
  if (!doc) return nullptr;
  const std::string where = "bundle '" + label_ + "': " + e->name;
  SceneBuilder::Result built = SceneBuilder::Build(*doc, where);
  if (!built.ok || built.roots.size() != 1) {
    Log::Error(built.ok ? where + ": a prefab has exactly one root" : built.error);
    return nullptr;
  }
  // The raw pointer is taken before the move below hands ownership to loaded_.
  GameObject* raw = built.roots.front().get();
  loaded_[e->name] = std::move(built.roots.front());
  return raw;
}

// Builds a configuration object from the document's "type" string, or returns the cached one.
// Failures return before the object is stored, so a later call parses the entry again.
Object* AssetBundle::LoadObject(const std::string& name, const TypeInfo* wanted) {
  const BundleEntry* e = EntryFor("resources", name, true);
  if (!e) return nullptr;
  Object* raw = nullptr;
  if (auto it = loaded_.find(e->name); it != loaded_.end()) {
    raw = it->second.get();
  } else {
    auto doc = ParseEntry(*e);
    if (!doc) return nullptr;
    const std::string where = "bundle '" + label_ + "': " + e->name;
    if (!doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) {
      Log::Error(where + ": a configuration resource needs a \"type\"");
      return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Instance().Find((*doc)["type"].get<std::string>());
    // Refuses names the registry does not know, types without a factory, and components.
    if (!type || !type->create || type->isComponent) {
      Log::Error(where + ": unknown configuration type");
      return nullptr;
    }
    std::unique_ptr<Object> obj = type->create();
    if (auto* asset = dynamic_cast<Asset*>(obj.get())) asset->SetResourceName(name);
    obj->SetName(name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1));
    std::string error = ResourceCache::ReadConfigurationFields(*obj, *type, *doc, where);
    if (!error.empty()) {
      Log::Error(error);
      return nullptr;
    }
    raw = obj.get();
    loaded_[e->name] = std::move(obj);
  }
  // The type check comes after caching, so a request for the wrong type returns null but leaves
  // the object loaded for a later request of the right one.
  if (wanted && !wanted->cast(raw)) return nullptr;
  return raw;
}

GameObject* AssetBundle::Instantiate(const std::string& prefabName, GameObject* parent) {
  GameObject* original = LoadPrefab(prefabName);
  if (!original) return nullptr;
  GameObject* copy = engine::Instantiate(original, parent);
  // Only a copy that was made is recorded, and made_ does not own it.
  if (copy) made_.emplace_back(copy);
  return copy;
}

std::optional<std::pair<Json, std::string>> AssetBundle::FindScene(const std::string& sceneName) const {
  const BundleEntry* e = EntryFor("scenes", sceneName, true);
  if (!e) return std::nullopt;
  auto doc = ParseEntry(*e);
  if (!doc) return std::nullopt;
  return std::make_pair(std::move(*doc), "bundle '" + label_ + "': " + e->name);
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  // The registry owns this bundle and frees it during the call, so nothing here may touch a member
  // afterwards.
  BundleRegistry::Current().Unload(this, unloadAllLoadedObjects);
}

KIVRA_REGISTER_ASSET(AssetBundle, void) {
  type.Method("id", &AssetBundle::id)
      .Method("label", &AssetBundle::label)
      .Method("Contains", &AssetBundle::Contains)
      .Method("isStreamedSceneAssetBundle", &AssetBundle::isStreamedSceneAssetBundle)
      .Method("Unload", &AssetBundle::Unload);
}

}  // namespace engine
