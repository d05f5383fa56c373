/*
 * Answers whether the groups let an object be interacted with, and tells the selectables below
 * when a group's change could alter that answer.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Selectable.h"

namespace engine {

void CanvasGroup::SetInteractable(bool value) {
  // An unchanged value skips the walk over the whole branch.
  if (interactable_ == value) return;
  interactable_ = value;
  NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
  if (ignoreParentGroups_ == value) return;
  ignoreParentGroups_ = value;
  NotifySelectables();
}

// Disabled groups do not count in AllowsInteraction, so switching the component on or off can
// change the answer.
void CanvasGroup::OnEnable() { NotifySelectables(); }

void CanvasGroup::OnDisable() { NotifySelectables(); }

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->parent()) {
    bool stop = false;
    // The groups on one object are examined together before the walk stops, so a blocking group
    // still counts beside one that ignores parents.
    for (const CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!group->interactable_) return false;
      if (group->ignoreParentGroups_) stop = true;
    }
    if (stop) break;
  }
  return true;
}

void CanvasGroup::NotifySelectables() {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  for (Selectable* s : gameObject()->GetComponentsInChildren<Selectable>()) s->OnCanvasGroupChanged();
}

void CanvasGroup::DescribeType(TypeBuilder<CanvasGroup>& type) {
  // The properties go through the setters, so writes by name notify too.
  type.Field("alpha", &CanvasGroup::alpha)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

KIVRA_REGISTER_COMPONENT(CanvasGroup, engine::Behaviour) { CanvasGroup::DescribeType(type); }

}  // namespace engine
