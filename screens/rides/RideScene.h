#pragma once
// What the ride scenes' controllers share: finding their marker objects, showing and hiding
// objects that scene data may leave out, the VR questions they ask the framework, and leaving
// the scene. A missing piece never fails a ride: the step that needs it is skipped with a
// warning naming it.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class RideScene {
 public:
  RideScene() = delete;

  static constexpr const char* kMenuScene = "menu";
  static constexpr const char* kVRMenuScene = "channels-vr";
  static constexpr const char* kExitVRScene = "exit-vr";

  // The first object of that name in the loaded scenes, inactive ones too, in hierarchy order.
  static engine::GameObject* FindByName(std::string_view name);
  // Sets the object active when there is one.
  static void Show(const engine::Ref<engine::GameObject>& object, bool show);
  static void Warn(const std::string& message);
  // Holds (FreezePosition, FreezeAll) or releases (None) the cart on that object through its
  // Rigidbody; a held cart's speed along the track is gone. Without a body: a warning.
  static void HoldCart(engine::GameObject* cart, engine::RigidbodyConstraints constraints);

  // The framework's VR service answers (false without one).
  static bool IsVROn();
  static bool IsVRSupported();
  static void EnableReticle(bool on);
  // "Back" is held (ControlInput::GetButton); false without the framework's input service.
  static bool BackHeld();
  // The menu of the current mode: "channels-vr" in VR, else "menu".
  static const char* MenuForMode() { return IsVROn() ? kVRMenuScene : kMenuScene; }
};

// Leaves a ride scene once: the first request asks for the scene, later ones (a "Back" held
// over several frames, a second button) ask nothing again.
class RideExit {
 public:
  // False when a scene was already asked for.
  bool Request(const std::string& scene);
  // "Back" held: "exit-vr" in VR, else the menu.
  void LeaveOnBack();
  bool requested() const { return requested_; }
  const std::string& scene() const { return scene_; }

 private:
  bool requested_ = false;
  std::string scene_;
};
