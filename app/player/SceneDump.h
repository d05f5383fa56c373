#pragma once
// The text the script's `tree` and `inspect` print.
//
// tree: one object a line, its full path, " (inactive)" when its own flag is off, " (selected)"
// when it is the current event system's selected object, two spaces
// and its component types:   Canvas/Panel/Ok  [RectTransform, Button, Image]
// inspect: the object's path and flags, then one line a component: two spaces and the
// component's type and registered fields as one JSON object.

#include <string>
#include <vector>

namespace engine {
class GameObject;
class SceneManager;
}  // namespace engine

namespace kivra {

class SceneDump {
 public:
  // Every object of the loaded scenes, then of the kept set.
  static std::vector<std::string> Tree(const engine::SceneManager& scenes);
  // An object and everything below it.
  static std::vector<std::string> Tree(const engine::GameObject& root);
  static std::vector<std::string> Inspect(const engine::GameObject& go);

  static std::string TreeLine(const engine::GameObject& go);

 private:
  static void Walk(const engine::GameObject& go, std::vector<std::string>& lines);
};

}  // namespace kivra
