#pragma once
// A device of the game-input package: a joystick, or a custom controller whose values the app
// sets (by element id). Each button and axis element is bound to actions: "Name" makes the
// action held while the element is, "+Name" / "-Name" push the action's axis up or down by the
// element's value. Values set between frames take effect at the package's next update.

#include <string>
#include <vector>

namespace engine::gameinput {

enum class ControllerType { Joystick, Custom };

class Controller {
 public:
  Controller(ControllerType type, int id, std::string name, std::string tag, int buttonCount, int axisCount);
  virtual ~Controller() = default;

  ControllerType type() const { return type_; }
  int id() const { return id_; }
  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  int axisCount() const { return static_cast<int>(axes_.size()); }

  bool GetButton(int index) const;
  float GetAxis(int index) const;
  // Any element away from rest in the last update.
  bool isAnyElementActive() const;

  // Comma-separated action bindings of an element ("-Vertical,Controller.DPad.Down").
  void BindButton(int index, const std::string& actions);
  void BindAxis(int index, const std::string& actions);
  const std::vector<std::string>& ButtonActions(int index) const;
  const std::vector<std::string>& AxisActions(int index) const;

  // The package's update: the values set since become the current ones.
  void Commit();

 protected:
  void SetButtonValue(int index, bool value);
  void SetAxisValue(int index, float value);

 private:
  struct Element {
    float pending = 0.0f;
    float value = 0.0f;
    std::vector<std::string> actions;
  };
  ControllerType type_;
  int id_;
  std::string name_;
  std::string tag_;
  std::vector<Element> buttons_;
  std::vector<Element> axes_;
};

// A controller fed by the app.
class CustomController : public Controller {
 public:
  using Controller::Controller;
  // Ids out of range are ignored.
  void SetButtonValueById(int id, bool value) { SetButtonValue(id, value); }
  void SetAxisValueById(int id, float value) { SetAxisValue(id, value); }
};

// A game pad: buttons 0-3 A, B, X, Y, 4-5 the bumpers, 6 back, 7 start, 8-11 the d-pad right,
// up, left and down; axes 0-1 the left stick, 2-3 the right stick, 4-5 the triggers. Tests and
// the player press its buttons and move its sticks.
class Joystick : public Controller {
 public:
  Joystick(int id, std::string name);
  void SetButton(int index, bool value) { SetButtonValue(index, value); }
  void SetAxis(int index, float value) { SetAxisValue(index, value); }
};

}  // namespace engine::gameinput
