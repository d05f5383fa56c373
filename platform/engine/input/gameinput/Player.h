#pragma once
// A player of the game-input package: the controllers assigned to it and its actions, read by
// name. An action's value is the sum of what its bound elements push (clamped to -1..1); it is
// held while that value is not 0 or a button bound to it is held. Down and up last one update.
// Actions nothing is bound to read 0 and false.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/gameinput/Controller.h"

namespace engine::gameinput {

class Player {
 public:
  Player(int id, std::string name) : id_(id), name_(std::move(name)) {}

  int id() const { return id_; }
  const std::string& name() const { return name_; }

  float GetAxis(const std::string& action) const;
  float GetAxisRaw(const std::string& action) const { return GetAxis(action); }
  bool GetButton(const std::string& action) const;
  bool GetButtonDown(const std::string& action) const;
  bool GetButtonUp(const std::string& action) const;

  // ---- Controllers ----
  const std::vector<Controller*>& controllers() const { return controllers_; }
  // The first custom controller with that tag; none when there is none.
  CustomController* GetCustomControllerWithTag(const std::string& tag) const;
  // The controller used most recently (any element away from rest); none until one is used.
  Controller* GetLastActiveController() const { return lastActive_; }
  void AddController(Controller* controller);
  void RemoveController(Controller* controller);

  // The package's update, after the controllers committed their values.
  void Update();

 private:
  struct ActionState {
    float value = 0.0f;
    bool held = false;
    bool wasHeld = false;
  };
  const ActionState* Find(const std::string& action) const;

  int id_;
  std::string name_;
  std::vector<Controller*> controllers_;
  Controller* lastActive_ = nullptr;
  std::map<std::string, ActionState, std::less<>> actions_;
};

}  // namespace engine::gameinput
