/*
 * Keeps a device's elements, each with a pending value, a current value and a list of action
 * names. The setters write the pending value and Commit copies it to the current one, which the
 * getters read, so readers see steady values between two commits. Binding splits comma-separated
 * text into the action list, and Joystick's constructor uses it to set its default actions.
 */
#include "engine/input/gameinput/Controller.h"

#include <algorithm>
#include <cmath>

namespace engine::gameinput {

namespace {
// Cuts the text at commas, trims spaces around each part and drops empty parts: "+Vertical,
// Submit," gives "+Vertical" and "Submit".
std::vector<std::string> SplitActions(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    // The last part runs to the end of the text; start then becomes size() + 1, which ends the
    // loop.
    if (comma == std::string::npos) comma = text.size();
    std::string part = text.substr(start, comma - start);
    part.erase(0, part.find_first_not_of(' '));
    // For a part of spaces alone, the erase above has left an empty string. The search then gives
    // npos, and npos + 1 wraps to 0, a valid position to erase from.
    part.erase(part.find_last_not_of(' ') + 1);
    if (!part.empty()) out.push_back(part);
    start = comma + 1;
  }
  return out;
}
// The action getters return references, so they need a lasting empty list for an index out of
// range.
const std::vector<std::string> kNoActions;
}  // namespace

// A negative count becomes 0; cast to size_t as it is, it would ask for an enormous vector.
Controller::Controller(ControllerType type, int id, std::string name, std::string tag, int buttonCount, int axisCount)
    : type_(type),
      id_(id),
      name_(std::move(name)),
      tag_(std::move(tag)),
      buttons_(static_cast<size_t>(std::max(0, buttonCount))),
      axes_(static_cast<size_t>(std::max(0, axisCount))) {}

bool Controller::GetButton(int index) const {
  return index >= 0 && index < buttonCount() && buttons_[static_cast<size_t>(index)].value != 0.0f;
}

float Controller::GetAxis(int index) const {
  return index >= 0 && index < axisCount() ? axes_[static_cast<size_t>(index)].value : 0.0f;
}

bool Controller::isAnyElementActive() const {
  auto active = [](const Element& e) { return e.value != 0.0f; };
  return std::any_of(buttons_.begin(), buttons_.end(), active) || std::any_of(axes_.begin(), axes_.end(), active);
}

// Replaces the element's earlier bindings rather than adding to them.
void Controller::BindButton(int index, const std::string& actions) {
  if (index >= 0 && index < buttonCount()) buttons_[static_cast<size_t>(index)].actions = SplitActions(actions);
}

void Controller::BindAxis(int index, const std::string& actions) {
  if (index >= 0 && index < axisCount()) axes_[static_cast<size_t>(index)].actions = SplitActions(actions);
}

const std::vector<std::string>& Controller::ButtonActions(int index) const {
  return index >= 0 && index < buttonCount() ? buttons_[static_cast<size_t>(index)].actions : kNoActions;
}

const std::vector<std::string>& Controller::AxisActions(int index) const {
  return index >= 0 && index < axisCount() ? axes_[static_cast<size_t>(index)].actions : kNoActions;
}

void Controller::Commit() {
  // The pending value is kept, so an element that is not set again holds its value through later
  // commits.
  for (auto& e : buttons_) e.value = e.pending;
  for (auto& e : axes_) e.value = e.pending;
}

void Controller::SetButtonValue(int index, bool value) {
  if (index >= 0 && index < buttonCount()) buttons_[static_cast<size_t>(index)].pending = value ? 1.0f : 0.0f;
}

void Controller::SetAxisValue(int index, float value) {
  // Infinities and NaN are dropped and the earlier pending value stays. A NaN would pass through
  // clamp and then count as an active element.
  if (index >= 0 && index < axisCount() && std::isfinite(value))
    axes_[static_cast<size_t>(index)].pending = std::clamp(value, -1.0f, 1.0f);
}

// The counts 12 and 6 must match the two tables and their loops, since binding ignores an index
// beyond them.
Joystick::Joystick(int id, std::string name) : Controller(ControllerType::Joystick, id, std::move(name), "", 12, 6) {
  const char* buttons[] = {"Joystick.A,Submit",
                           "Joystick.B,Cancel,Back",
                           "Joystick.X",
                           "Joystick.Y",
                           "Joystick.LeftBump",
                           "Joystick.RightBump",
                           "Controller.Back",
                           "Controller.Start",
                           "+Horizontal,Joystick.DPad.Right,Controller.DPad.Right",
                           "+Vertical,Joystick.DPad.Up,Controller.DPad.Up",
                           "-Horizontal,Joystick.DPad.Left,Controller.DPad.Left",
                           "-Vertical,Joystick.DPad.Down,Controller.DPad.Down"};
  for (int i = 0; i < 12; ++i) BindButton(i, buttons[i]);
  const char* axes[] = {"+Horizontal,+Joystick.LeftStick.Horizontal",
                        "+Vertical,+Joystick.LeftStick.Vertical",
                        "+Joystick.RightStick.Horizontal",
                        "+Joystick.RightStick.Vertical",
                        "+Joystick.LeftTrigger",
                        "+Joystick.RightTrigger"};
  for (int i = 0; i < 6; ++i) BindAxis(i, axes[i]);
}

}  // namespace engine::gameinput
