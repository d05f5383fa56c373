/*
 * Turns a reference from a document into an object: a JSON object names a prefab, and a string is
 * looked up as a path.
 */
#include "engine/core/RefCodec.h"

#include "engine/core/Engine.h"
#include "engine/resources/ResourceCache.h"

namespace engine::codec_detail {

GameObject* ResolveObjectPath(const Json& j, ReadContext& ctx, std::string& error) {
  if (j.is_object()) {
    // When both keys are given, "resource" wins and "prefab" is not looked at.
    if (j.contains("resource") && j["resource"].is_string()) {
      std::string name = j["resource"].get<std::string>();
      GameObject* prefab = Resources::LoadPrefab(name);
      if (!prefab) error = "no prefab resource '" + name + "'";
      return prefab;
    }
    if (j.contains("prefab") && j["prefab"].is_string()) {
      std::string name = j["prefab"].get<std::string>();
      GameObject* prefab = Engine::Current().resources().LoadPrefabFile("prefabs/" + name + ".json", "prefabs/" + name);
      if (!prefab) error = "no prefab '" + name + "'";
      return prefab;
    }
    error = R"(expected an object path, {"resource": name} or {"prefab": name})";
    return nullptr;
  }
  // The value must be a string by now, as get throws on other kinds; callers check this before
  // they queue the lookup.
  std::string path = j.get<std::string>();
  GameObject* go = ctx.findByPath ? ctx.findByPath(path) : nullptr;
  if (!go) error = "no object at path '" + path + "'";
  return go;
}

}  // namespace engine::codec_detail
