/*
 * Keeps a scene's root objects in an ordered list that owns them, and hands out raw pointers to
 * them. Adding a root clears its parent and sets its scene; removing one passes ownership to the
 * caller and leaves both as they were. Null or -1 means the object is not a root here.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, std::string path)
    : name_(std::move(name)), buildIndex_(buildIndex), path_(std::move(path)) {}

Scene::~Scene() { roots_.clear(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> go, int index) {
  GameObject* raw = go.get();
  raw->parent_ = nullptr;
  raw->SetSceneRecursive(this);
  if (index < 0 || index >= static_cast<int>(roots_.size()))
    roots_.push_back(std::move(go));
  else
    roots_.insert(roots_.begin() + index, std::move(go));
  return raw;
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* go) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [go](const auto& p) { return p.get() == go; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

int Scene::RootIndexOf(const GameObject* go) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == go) return static_cast<int>(i);
  return -1;
}

void Scene::MoveRoot(GameObject* go, int index) {
  auto owned = RemoveRoot(go);
  if (!owned) return;
  // Clamped after the removal, when the list is one shorter: with three roots, index 5 becomes 2,
  // the end of the two left.
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, std::move(owned));
}

}  // namespace engine
