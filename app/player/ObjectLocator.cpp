/*
 * Resolves a slash-separated path by splitting it into names and matching them level by level from
 * the scene roots. The names are views into the caller's text, which must stay alive during the
 * search.
 */
#include "player/ObjectLocator.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace kivra {

engine::GameObject* ObjectLocator::Find(const engine::SceneManager& scenes, std::string_view path) {
  // One leading '/' is optional: "/Canvas/Ok" and "Canvas/Ok" are the same path.
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    auto slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    if (path.empty()) parts.push_back({});  // a trailing '/' names nothing
  }
  if (parts.empty()) return nullptr;
  // An empty name makes the whole path invalid, as in "Canvas//Ok" or "Canvas/".
  for (const auto& part : parts)
    if (part.empty()) return nullptr;
  for (engine::Scene* scene : scenes.AllScenes())
    for (engine::GameObject* root : scene->GetRootGameObjects())
      if (engine::GameObject* found = Match(root, parts, 0)) return found;
  return nullptr;
}

// Needs index below parts.size(), which Find ensures by refusing empty paths. A dead end returns
// null and the caller's loop goes on: if the first of two "Panel" siblings lacks "Ok", the second
// is still searched.
engine::GameObject* ObjectLocator::Match(engine::GameObject* go, const std::vector<std::string_view>& parts,
                                         size_t index) {
  if (go->name() != parts[index]) return nullptr;
  if (index + 1 == parts.size()) return go;
  for (const auto& child : go->children())
    if (engine::GameObject* found = Match(child.get(), parts, index + 1)) return found;
  return nullptr;
}

}  // namespace kivra
