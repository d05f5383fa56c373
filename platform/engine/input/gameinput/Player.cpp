/*
 * Turns the current values of a player's controllers into named actions. Update rebuilds the
 * action states from the bindings, and the getters only look them up, so answers stay the same
 * between updates. The controllers are not owned here.
 */
#include "engine/input/gameinput/Player.h"

#include <algorithm>

namespace engine::gameinput {

const Player::ActionState* Player::Find(const std::string& action) const {
  auto it = actions_.find(action);
  return it == actions_.end() ? nullptr : &it->second;
}

float Player::GetAxis(const std::string& action) const {
  const ActionState* s = Find(action);
  return s ? s->value : 0.0f;
}

bool Player::GetButton(const std::string& action) const {
  const ActionState* s = Find(action);
  return s && s->held;
}

bool Player::GetButtonDown(const std::string& action) const {
  const ActionState* s = Find(action);
  return s && s->held && !s->wasHeld;
}

bool Player::GetButtonUp(const std::string& action) const {
  const ActionState* s = Find(action);
  return s && !s->held && s->wasHeld;
}

CustomController* Player::GetCustomControllerWithTag(const std::string& tag) const {
  for (Controller* c : controllers_)
    if (c->type() == ControllerType::Custom && c->tag() == tag) return static_cast<CustomController*>(c);
  return nullptr;
}

void Player::AddController(Controller* controller) {
  // A controller added twice would have its values summed twice.
  if (controller && std::find(controllers_.begin(), controllers_.end(), controller) == controllers_.end())
    controllers_.push_back(controller);
}

void Player::RemoveController(Controller* controller) {
  controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), controller), controllers_.end());
  // Keeps GetLastActiveController from returning a controller that is about to be destroyed.
  if (lastActive_ == controller) lastActive_ = nullptr;
}

void Player::Update() {
  for (auto& [name, s] : actions_) {
    // Saved before held is cleared, since GetButtonDown and GetButtonUp compare the two.
    s.wasHeld = s.held;
    s.held = false;
    s.value = 0.0f;
  }
  auto apply = [this](const std::vector<std::string>& actions, float value, bool button) {
    for (const std::string& a : actions) {
      const bool signedBinding = a[0] == '+' || a[0] == '-';
      // Creates the action on first use. Entries are not erased, so when a controller is removed
      // its held actions drop to 0 and report up once.
      ActionState& s = actions_[signedBinding ? a.substr(1) : a];
      if (signedBinding) {
        // A held button bound to "-Horizontal" adds -1; with a stick at 0.4 on "+Horizontal" the
        // sum is -0.6.
        s.value += a[0] == '-' ? -value : value;
      } else if (button) {
        // Sets rather than adds, so two held buttons bound to "Submit" still give 1.
        if (value != 0.0f) s.value = 1.0f;
      } else {
        s.value += value;
      }
    }
  };
  for (Controller* c : controllers_) {
    for (int i = 0; i < c->buttonCount(); ++i) apply(c->ButtonActions(i), c->GetButton(i) ? 1.0f : 0.0f, true);
    for (int i = 0; i < c->axisCount(); ++i) apply(c->AxisActions(i), c->GetAxis(i), false);
    // When several are active in one update, the last in the list wins.
    if (c->isAnyElementActive()) lastActive_ = c;
  }
  for (auto& [name, s] : actions_) {
    // Clamped only once all pushes are summed: 1, 1 and -1 give 1, where clamping at each step
    // would give 0.
    s.value = std::clamp(s.value, -1.0f, 1.0f);
    s.held = s.value != 0.0f;
  }
}

}  // namespace engine::gameinput
