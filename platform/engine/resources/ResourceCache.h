#pragma once
// The engine's loaded resources: text assets, configuration objects and prefab templates,
// each loaded once by name and kept for the engine's life.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/resources/AssetStore.h"

namespace engine {

class Object;
class GameObject;
class TextAsset;
struct TypeInfo;

class ResourceCache {
 public:
  ResourceCache();
  ~ResourceCache();

  AssetStore& store() { return store_; }

  // "resources/<name>.txt|.json|.xml|..." as text.
  TextAsset* LoadText(const std::string& name);
  // "resources/<name>.json" holding {"type": "...", fields...}: a configuration object.
  Object* LoadObject(const std::string& name, const TypeInfo* wanted);
  // Reads a configuration object from its text as LoadObject reads "resources/<name>.json",
  // and keeps it under that name in place of one loaded before.
  Object* ReadObject(const std::string& name, const std::string& text, const TypeInfo* wanted);
  // A prefab template: "resources/<name>.json" (or a path under prefabs/) with a "root" object.
  GameObject* LoadPrefab(const std::string& name);
  GameObject* LoadPrefabFile(const std::string& path, const std::string& key);

  const std::map<std::string, GameObject*>& prefabs() const { return prefabIndex_; }

  // Reads a configuration document's fields (all but "type") into an object of that type;
  // "" when it worked, else the error naming the path and field.
  static std::string ReadConfigurationFields(Object& object, const TypeInfo& type, const Json& doc,
                                             const std::string& path);

  // Text of a built-in file; logs nothing.
  std::optional<std::string> ReadFile(const std::string& path) const { return store_.Read(path); }

 private:
  AssetStore store_;
  std::map<std::string, std::unique_ptr<Object>> objects_;
  std::map<std::string, std::unique_ptr<TextAsset>> texts_;
  std::map<std::string, std::unique_ptr<GameObject>> prefabs_;
  std::map<std::string, GameObject*> prefabIndex_;
};

class Resources {
 public:
  template <class T>
  static T* Load(const std::string& name);

  static TextAsset* LoadText(const std::string& name);
  static GameObject* LoadPrefab(const std::string& name);
  static Object* LoadObject(const std::string& name, const TypeInfo* wanted);
  static const std::map<std::string, GameObject*>& LoadedPrefabs();
};

}  // namespace engine

#include "engine/resources/ResourcesLoad.h"
