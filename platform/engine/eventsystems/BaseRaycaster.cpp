/*
 * Keeps the list of raycasters: enabling appends one, disabling takes it out, and all() hands back
 * a copy, so a caller's loop is unaffected when the list changes.
 */
#include "engine/eventsystems/BaseRaycaster.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"

namespace engine {

namespace {
struct Raycasters {
  std::vector<BaseRaycaster*> items;
};
}  // namespace

std::vector<BaseRaycaster*> BaseRaycaster::all() {
  if (!Engine::CurrentOrNull()) return {};
  return Static<Raycasters>().items;
}

void BaseRaycaster::OnEnable() { Static<Raycasters>().items.push_back(this); }

void BaseRaycaster::OnDisable() {
  // With no current engine the list is left alone.
  if (!Engine::CurrentOrNull()) return;
  auto& items = Static<Raycasters>().items;
  items.erase(std::remove(items.begin(), items.end(), this), items.end());
}

KIVRA_REGISTER_COMPONENT(BaseRaycaster, engine::Behaviour) {}

}  // namespace engine
