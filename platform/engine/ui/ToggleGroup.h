#pragma once
// Makes its toggles exclusive: turning one on turns the others off. Without allowSwitchOff
// one of them is always on once the group is enabled. Toggles join while they are enabled.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  // Turns every other toggle of the group off, notifying them or not.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  // Every toggle off, even when the group does not allow switching off.
  void SetAllTogglesOff(bool sendCallback = true);
  // One on when switching off is not allowed, and never more than one.
  void EnsureValidState();

  std::vector<Toggle*> toggles() const;

  void OnEnable() override;
  void Start() override;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
