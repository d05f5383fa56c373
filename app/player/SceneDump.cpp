/*
 * Builds the text lines that show the object tree and the details of a single object. Both Tree
 * forms go through Walk, which adds one TreeLine for an object and then goes down into its
 * children, while Inspect writes one object's state and its components as JSON. Nothing is printed
 * or kept here: the lines are returned to the caller.
 */
#include "player/SceneDump.h"

#include "engine/core/CodecContext.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "player/JsonPrinter.h"

namespace kivra {

// Tests activeSelf, so an object that is off only because of its parent gets no mark.
std::string SceneDump::TreeLine(const engine::GameObject& go) {
  std::string line = go.GetPath();
  if (!go.activeSelf()) line += " (inactive)";
  // There may be no current event system. The selection is compared by address, so a namesake is
  // not marked.
  if (engine::EventSystem* es = engine::EventSystem::current(); es && es->currentSelectedGameObject() == &go)
    line += " (selected)";
  line += "  [";
  // Puts commas only between names; an object without components ends in "[]".
  bool first = true;
  for (const auto& c : go.components()) {
    if (!first) line += ", ";
    first = false;
    line += c->typeName();
  }
  line += "]";
  return line;
}

// Adds the parent before its children, so each subtree stays together in the output.
void SceneDump::Walk(const engine::GameObject& go, std::vector<std::string>& lines) {
  lines.push_back(TreeLine(go));
  for (const auto& child : go.children()) Walk(*child, lines);
}

std::vector<std::string> SceneDump::Tree(const engine::SceneManager& scenes) {
  std::vector<std::string> lines;
  for (engine::Scene* scene : scenes.AllScenes())
    for (engine::GameObject* root : scene->GetRootGameObjects()) Walk(*root, lines);
  return lines;
}

std::vector<std::string> SceneDump::Tree(const engine::GameObject& root) {
  std::vector<std::string> lines;
  Walk(root, lines);
  return lines;
}

std::vector<std::string> SceneDump::Inspect(const engine::GameObject& go) {
  std::vector<std::string> lines;
  std::string head = go.GetPath();
  head += "  activeSelf=" + std::string(go.activeSelf() ? "true" : "false");
  head += " activeInHierarchy=" + std::string(go.activeInHierarchy() ? "true" : "false");
  head += " tag=" + go.tag();
  head += " layer=" + std::to_string(go.layer());
  // An object without a scene simply has no scene= part.
  if (go.scene()) head += " scene=" + go.scene()->name();
  lines.push_back(head);
  engine::WriteContext ctx;  // no pathOf: referenced objects are named by their paths
  for (const auto& c : go.components())
    lines.push_back("  " + JsonPrinter::Compact(engine::SceneBuilder::WriteComponent(*c, ctx, true)));
  return lines;
}

}  // namespace kivra
