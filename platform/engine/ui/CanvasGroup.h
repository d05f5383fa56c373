#pragma once
// Alpha and interaction for a whole branch of a UI. A group that is not interactable makes
// every selectable below it non-interactable; a group that ignores parent groups stops the
// walk up, so groups above it no longer count.

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;
template <class T>
class TypeBuilder;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;
  bool blocksRaycasts = true;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value);

  // True when no enabled group on the object or above it (up to and including the first that
  // ignores parent groups) forbids interaction.
  static bool AllowsInteraction(const GameObject* go);

  void OnEnable() override;
  void OnDisable() override;

  static void DescribeType(TypeBuilder<CanvasGroup>& type);

 private:
  // Selectables below re-evaluate their look when the groups above them change.
  void NotifySelectables();

  bool interactable_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
