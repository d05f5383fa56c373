#pragma once
// A loaded scene: its name, build index and root objects. The kept set (objects that survive
// scene loads) is a scene of its own named "DontDestroyOnLoad".

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex, std::string path);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& path() const { return path_; }
  bool isLoaded() const { return loaded_; }

  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }

  // Takes a root object; returns it.
  GameObject* AddRoot(std::unique_ptr<GameObject> go, int index = -1);
  std::unique_ptr<GameObject> RemoveRoot(GameObject* go);
  int RootIndexOf(const GameObject* go) const;
  void MoveRoot(GameObject* go, int index);

 private:
  friend class SceneManager;
  friend class Engine;
  std::string name_;
  int buildIndex_;
  std::string path_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
