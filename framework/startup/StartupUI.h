#pragma once
// The first scene's start-up screen: a canvas under the framework object with a loading
// indicator and an optional start message (terms of use, an update notice) whose text, labels,
// link and style come from settings. The framework object prepares it when it wakes, may put
// it in VR mode, and hands it the ready action when start-up ends: without a message text the
// screen performs the action at once and goes; with one it shows the message and performs the
// action when the user presses OK. Escape (back) while the message shows quits the app.
//
// Settings read when the message is offered (their defaults when none or empty):
//   "zt_msg_text" (none: no message), "zt_msg_style" ("terms"; "update" swaps the buttons'
//   colours), "zt_msg_oklabel" ("OK"), "zt_msg_morelabel" ("privacy policy"), "zt_msg_moreurl"
//   (none: the more-info button is hidden), "zt_msg_fontsize" ("14"; 14 when not an integer).
// Stored preference: "[zentor].msg-ok-count", the OK presses over all launches.
//
// The screen lives under the kept framework object; once a scene other than the first (build
// index 0) has loaded it destroys itself.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Animation;
class Button;
class Canvas;
class EventSystem;
class Text;
}  // namespace engine

namespace Zentor {

class StartupUI : public engine::Behaviour {
 public:
  static constexpr const char* kOkCountKey = "[zentor].msg-ok-count";
  static constexpr const char* kStyleUpdate = "update";

  // ---- Scene data ----
  std::string gotoScene;  // set by the framework object to its start scene
  engine::Ref<engine::GameObject> loadingRoot;
  engine::Ref<engine::GameObject> msgRoot;
  engine::Ref<engine::Text> uiTxtMsg;
  engine::Ref<engine::Button> buttonOK;
  engine::Ref<engine::Text> uiTxtOK;
  engine::Ref<engine::Button> buttonMore;
  engine::Ref<engine::Text> uiTxtMore;
  engine::Ref<engine::EventSystem> eventSystem;
  engine::Ref<engine::Canvas> canvas;

  bool vrEnabled = false;

  // Switches both button highlights off, hides the loading indicator and the message panel.
  void Init();
  // Shows or hides the loading indicator (when one is set).
  void ActiveLoading(bool active);
  // World-space canvas in front of the stereo viewer, when the scene has one.
  void EnterVRMode();
  // At the end of start-up: shows the message from settings, or performs the ready action and
  // closes when there is no message text.
  void TryActivateMessage();
  // The OK button: counts the press, then performs the ready action at the end of the frame and
  // closes the screen.
  void OnClickOK();
  // The more-info button: opens "zt_msg_moreurl" through the device's link opener.
  void OnClickMore();
  // The framework object's ready action; nothing without a framework object.
  void DoActionReady();
  // With a delay, destroys the scene's event system at once; destroys the screen's object after
  // `delay` seconds of game time (0: at the end of this frame).
  void Close(float delay);

  // The start-up screen of the loaded scenes (an object that is active or about to be), or none.
  static StartupUI* FindInScene();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine FinishOK();
  engine::EventSystem* Events() const;
  // Switches the event system from the gaze-capable module to the engine's standard one.
  void UseStandardInputModule();
  void ShowHighlights();
  static void SwitchHighlight(engine::Animation* anim, bool on);
  static engine::Animation* HighlightOf(const engine::Button* button);

  int sceneLoadedToken_ = 0;
};

}  // namespace Zentor
