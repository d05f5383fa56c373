/*
 * Finds resources by name in the maps first, and on a miss reads the store, builds the object and
 * keeps it. The maps own what they hold, and callers get plain pointers. Text is wrapped as it is,
 * configuration objects are created from their "type" and filled through reflection, and prefabs
 * are built by SceneBuilder. A failed load returns null and is not remembered, so the next call
 * tries the store again. The static Resources functions forward to the current engine's cache.
 */
#include "engine/resources/ResourceCache.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/resources/Asset.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/util/JsonReader.h"

namespace engine {

namespace {
const char* const kTextExtensions[] = {".txt", ".json", ".xml", ".csv", ".bytes", ".html", ".md", ".yaml"};

std::optional<Json> ParseJson(const std::string& text, const std::string& path) {
  std::string error;
  std::optional<Json> doc = JsonReader::Parse(text, &error, JsonReader::kMaxDocumentDepth);
  if (!doc) Log::Error(path + ": " + error);
  return doc;
}
}  // namespace

ResourceCache::ResourceCache() = default;

// The index goes before prefabs_ because it holds plain pointers to the templates that prefabs_
// owns.
ResourceCache::~ResourceCache() {
  // Prefab templates are never awake; they go without callbacks.
  prefabIndex_.clear();
  prefabs_.clear();
  objects_.clear();
  texts_.clear();
}

TextAsset* ResourceCache::LoadText(const std::string& name) {
  if (auto it = texts_.find(name); it != texts_.end()) return it->second.get();
  // The first extension found wins: with both "help.txt" and "help.json" in the store, "help"
  // loads the .txt.
  for (const char* ext : kTextExtensions) {
    if (auto text = store_.Read("resources/" + name + ext)) {
      auto asset = std::make_unique<TextAsset>(std::move(*text));
      asset->SetResourceName(name);
      // The object's name is the part after the last slash: for "ui/menu/Title" the slash is at 7,
      // so substr(8) gives "Title". Without a slash the whole name is kept.
      asset->SetName(name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1));
      TextAsset* raw = asset.get();
      texts_[name] = std::move(asset);
      return raw;
    }
  }
  return nullptr;
}

Object* ResourceCache::LoadObject(const std::string& name, const TypeInfo* wanted) {
  if (auto it = objects_.find(name); it != objects_.end()) {
    if (!wanted || !it->second) return it->second.get();
    // An object of another type gives null but stays cached, so a later call with a fitting type
    // still finds it.
    return wanted->cast(it->second.get()) ? it->second.get() : nullptr;
  }
  auto text = store_.Read("resources/" + name + ".json");
  if (!text) return nullptr;
  return ReadObject(name, *text, wanted);
}

Object* ResourceCache::ReadObject(const std::string& name, const std::string& text, const TypeInfo* wanted) {
  const std::string path = "resources/" + name + ".json";
  // Destroys the object held under this name, so plain pointers to it dangle from here on. It
  // happens before parsing: when the new text is bad, the name is left with no object.
  objects_.erase(name);
  auto doc = ParseJson(text, path);
  if (!doc) return nullptr;
  if (!doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) {
    Log::Error(path + ": a configuration resource needs a \"type\"");
    return nullptr;
  }
  std::string typeName = (*doc)["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  // Components are refused along with unknown types and types that have no create function.
  if (!type || !type->create || type->isComponent) {
    Log::Error(path + ": unknown configuration type '" + typeName + "'");
    return nullptr;
  }
  std::unique_ptr<Object> obj = type->create();
  if (auto* asset = dynamic_cast<Asset*>(obj.get())) asset->SetResourceName(name);
  obj->SetName(name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1));
  // Registered before its fields are read, so that a reference back to itself finds it.
  Object* raw = obj.get();
  objects_[name] = std::move(obj);
  std::string error = ReadConfigurationFields(*raw, *type, *doc, path);
  if (!error.empty()) {
    Log::Error(error);
    // Takes back the early registration, so a half-read object is not found by a later load.
    objects_.erase(name);
    return nullptr;
  }
  if (wanted && !wanted->cast(raw)) return nullptr;
  return raw;
}

// Stops at the first field that fails, so the fields before it have already been written to the
// object. The caller has to discard the object when an error comes back.
std::string ResourceCache::ReadConfigurationFields(Object& object, const TypeInfo& type, const Json& doc,
                                                   const std::string& path) {
  ReadContext ctx;
  void* instance = type.cast(&object);
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "type") continue;
    ctx.where = path + ", field '" + it.key() + "'";
    const FieldInfo* f = type.FindField(it.key());
    if (!f) {
      ctx.Fail("unknown field");
      break;
    }
    if (!f->read(instance, it.value(), ctx)) break;
  }
  // Fixups wait until all fields are read, and are skipped after an error. They may set ctx.error
  // themselves, which is why it is read only afterwards.
  if (ctx.error.empty()) ctx.RunFixups();
  return ctx.error;
}

GameObject* ResourceCache::LoadPrefab(const std::string& name) {
  return LoadPrefabFile("resources/" + name + ".json", name);
}

GameObject* ResourceCache::LoadPrefabFile(const std::string& path, const std::string& key) {
  // Only `key` decides a hit; `path` is used just to read the file the first time.
  if (auto it = prefabIndex_.find(key); it != prefabIndex_.end()) return it->second;
  auto text = store_.Read(path);
  if (!text) return nullptr;
  auto doc = ParseJson(*text, path);
  if (!doc) return nullptr;
  SceneBuilder::Result built = SceneBuilder::Build(*doc, path);
  if (!built.ok || built.roots.size() != 1) {
    Log::Error(built.ok ? path + ": a prefab has exactly one root" : built.error);
    return nullptr;
  }
  // Taken before the move below, which leaves the front element of the roots null.
  GameObject* raw = built.roots.front().get();
  prefabs_[key] = std::move(built.roots.front());
  prefabIndex_[key] = raw;
  return raw;
}

TextAsset* Resources::LoadText(const std::string& name) { return Engine::Current().resources().LoadText(name); }

GameObject* Resources::LoadPrefab(const std::string& name) { return Engine::Current().resources().LoadPrefab(name); }

Object* Resources::LoadObject(const std::string& name, const TypeInfo* wanted) {
  return Engine::Current().resources().LoadObject(name, wanted);
}

const std::map<std::string, GameObject*>& Resources::LoadedPrefabs() { return Engine::Current().resources().prefabs(); }

}  // namespace engine
