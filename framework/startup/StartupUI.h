#pragma once
// The first scene's start-up screen, as far as the framework's hand-over goes: the framework
// object gives it its start scene and loading-indicator choice when it wakes, may put it in
// VR mode, and hands it the ready action when start-up ends. The start message itself (text,
// buttons, styles from settings) is not built yet: TryActivateMessage performs the ready
// action at once and closes the screen, as it does when no message text is set.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Zentor {

class StartupUI : public engine::Behaviour {
 public:
  // ---- Scene data ----
  std::string gotoScene;  // set by the framework object to its start scene
  engine::Ref<engine::GameObject> loadingRoot;
  engine::Ref<engine::GameObject> msgRoot;

  bool vrEnabled = false;

  // Hides the loading indicator and the message panel.
  void Init();
  void ActiveLoading(bool active);
  void EnterVRMode();
  // At the end of start-up.
  void TryActivateMessage();
  // The framework object's ready action; nothing without a framework object.
  void DoActionReady();
  // Destroys the screen's object after `delay` seconds (0: at the end of this frame).
  void Close(float delay);

  // The start-up screen of the loaded scenes (an object that is active or about to be), or none.
  static StartupUI* FindInScene();
};

}  // namespace Zentor
