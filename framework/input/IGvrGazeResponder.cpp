/*
 * Finds an object's responder by casting its components in list order, without looking at parents
 * or children.
 */
#include "framework/input/IGvrGazeResponder.h"

#include "engine/core/GameObject.h"

namespace Zentor {

engine::Component* IGvrGazeResponder::FindOn(const engine::GameObject* go) {
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (dynamic_cast<IGvrGazeResponder*>(c.get())) return c.get();
  return nullptr;
}

}  // namespace Zentor
