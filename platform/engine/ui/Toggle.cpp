/*
 * Switches a toggle on or off through Set, which records the state, lets the group react, updates
 * the graphic and then raises the event. Clicks, submits and the public setters all end there.
 * Enabling joins the group and disabling leaves it, while group_ keeps the reference for the next
 * time.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool sendCallback) {
  // This return also ends the exchange with the group, which calls back into Set on the other
  // toggles.
  if (isOn_ == value) return;
  const bool before = isOn_;
  // Stored before the group is asked, because the group reads isOn(). When B goes on while A is
  // on, the group turns A off, and A finds B already on, so it may stay off.
  isOn_ = value;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    // A group that may not be all off keeps this one on when it would be the last to go.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  PlayEffect();
  // If the group put the last toggle back on, isOn_ equals before and no event is raised.
  if (sendCallback && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* newGroup) { SetToggleGroup(newGroup, true); }

// With setMemberValue false the membership changes but group_ does not, which lets OnDisable leave
// and OnEnable rejoin the same group.
void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  if (setMemberValue) group_ = Ref<ToggleGroup>(newGroup);
  if (newGroup && IsActive()) {
    newGroup->RegisterToggle(this);
    // A toggle that joins while on turns the other members off, with their events.
    if (isOn_) newGroup->NotifyToggleOn(this);
  }
}

void Toggle::Press() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick() { Press(); }

void Toggle::OnSubmit() { Press(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetToggleGroup(group_.get(), false);
  PlayEffect();
}

void Toggle::OnDisable() {
  SetToggleGroup(nullptr, false);
  Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(); }

void Toggle::PlayEffect() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

// isOn is written through the quiet setter, so applying data raises no onValueChanged. The casts
// select the overloads without event data.
void Toggle::DescribeType(TypeBuilder<Toggle>& type) {
  type.Field("toggleTransition", &Toggle::toggleTransition)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group_)
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("Press", &Toggle::Press)
      .Method("SetIsOn", &Toggle::SetIsOn)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
      .Method("OnPointerClick", static_cast<void (Toggle::*)()>(&Toggle::OnPointerClick))
      .Method("OnSubmit", static_cast<void (Toggle::*)()>(&Toggle::OnSubmit));
}

KIVRA_REGISTER_COMPONENT(Toggle, engine::Selectable) { Toggle::DescribeType(type); }

}  // namespace engine
