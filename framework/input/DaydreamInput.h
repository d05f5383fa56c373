#pragma once
// The Daydream controller as the framework reads it. No Daydream runtime exists on this
// platform, so the reader answers an idle controller: identity orientation, no motion, no
// touch, no buttons, and no controller models. DaydreamInputSupplier is the override supplier
// the control-input service installs for the Daydream VR kind; it answers nothing.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/input/InputSupplier.h"

namespace engine {
class GameObject;
}

namespace Zentor {

class DaydreamInput {
 public:
  static constexpr const char* LABEL_INSIDE_TOUCH = "Daydream.Label.InsideTouch";
  static constexpr const char* LABEL_OUTSIDE_TOUCH = "Daydream.Label.OutsideTouch";
  static constexpr const char* LABEL_INSIDE_APP = "Daydream.Label.InsideApp";
  static constexpr const char* LABEL_OUTSIDE_APP = "Daydream.Label.OutsideApp";

  DaydreamInput() = delete;

  // Shared switches (kept for the process).
  static bool& settingAppButtonIsBack();
  static bool& settingTouchPadToAxis();

  static engine::Quaternion GetOrientation() { return engine::Quaternion::identity; }
  static engine::Vector3 GetGyro() { return engine::Vector3::zero; }
  static engine::Vector3 GetAccel() { return engine::Vector3::zero; }
  static bool IsTouching() { return false; }
  static engine::Vector2 GetTouchPos() { return engine::Vector2::zero; }
  static bool GetButton(const std::string& name) { return false; }
  static bool GetButtonDown(const std::string& name) { return false; }
  static bool GetButtonUp(const std::string& name) { return false; }
  static engine::GameObject* GetControllerModel() { return nullptr; }
};

class DaydreamInputSupplier : public InputSupplier {
 public:
  // The shared last touch position; nothing writes it.
  static engine::Vector2& lastTouchPosition();
};

// Components scenes may carry for the Daydream controller; they do nothing here.
class DaydreamControllerLabels : public engine::Behaviour {};
class DaydreamPointerToGazeObject : public engine::Behaviour {};

}  // namespace Zentor
