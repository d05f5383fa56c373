#pragma once
// Finds objects by their full path from a scene root ("Canvas/Panel/Ok"): the first match in
// the loaded scenes in load order, then in the kept set. Inactive objects are found too, and
// of several siblings with one name, each is tried in order.

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class SceneManager;
}  // namespace engine

namespace kivra {

class ObjectLocator {
 public:
  static engine::GameObject* Find(const engine::SceneManager& scenes, std::string_view path);

 private:
  static engine::GameObject* Match(engine::GameObject* go, const std::vector<std::string_view>& parts, size_t index);
};

}  // namespace kivra
