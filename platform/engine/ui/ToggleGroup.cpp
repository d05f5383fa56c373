/*
 * Keeps a list of member toggles and enforces that at most one is on. A toggle reports to
 * NotifyToggleOn after turning on, and the group then calls back into the others to turn them off.
 * Loops that change toggles run over the copy made by toggles(), since a listener may register or
 * unregister members meanwhile.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Skips references whose toggle is gone; the order is that of registration.
std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_)
    if (t) out.push_back(t.get());
  return out;
}

// The toggle must already be registered; otherwise an error is logged and no member changes.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  auto members = toggles();
  if (!toggle || std::find(members.begin(), members.end(), toggle) == members.end()) {
    Log::Error("Toggle '" + (toggle ? toggle->gameObject()->name() : std::string("null")) +
               "' is not part of ToggleGroup '" + gameObject()->name() + "'");
    return;
  }
  for (Toggle* t : members) {
    if (t == toggle) continue;
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  // Registering twice keeps the first entry and its place, so a toggle is not listed twice.
  for (const auto& t : toggles_)
    if (t.get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also clears out references to toggles that no longer exist.
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = allowSwitchOff;
  // Without this, Toggle::Set would put the last toggle back on. The setting is restored after the
  // loop.
  allowSwitchOff = true;
  for (Toggle* t : toggles()) {
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  auto members = toggles();
  if (!allowSwitchOff && !AnyTogglesOn() && !members.empty()) {
    members.front()->SetIsOn(true);
    // Toggle::Set skips the group while either is inactive, so the others are told here directly.
    // If Set did reach it, they are already off and return at once.
    NotifyToggleOn(members.front());
  }
  auto on = ActiveToggles();
  if (on.size() > 1) {
    // The earliest registered toggle that is on wins: with A off and B and C on, B stays on and C
    // goes off.
    Toggle* first = GetFirstActiveToggle();
    for (Toggle* t : on)
      if (t != first) t->SetIsOn(false);
  }
}

void ToggleGroup::OnEnable() { EnsureValidState(); }

void ToggleGroup::Start() { EnsureValidState(); }

KIVRA_REGISTER_COMPONENT(ToggleGroup, engine::Behaviour) {
  type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
      .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff)
      .Method("EnsureValidState", &ToggleGroup::EnsureValidState)
      .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn);
}

}  // namespace engine
