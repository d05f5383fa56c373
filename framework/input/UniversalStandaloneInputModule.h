#pragma once
// The framework's UI input module, put on every event system by the control-input service. On
// the flat screen it is the game-input package's standalone module. While stereo is on and the
// build profile's inputVRGaze is set it drives the UI from the gaze: the reticle
// (GazeCrosshair) is the pointer, the element under it is the one looked at, and the element's
// click handler is clicked by looking at it for GazeTimeInSeconds (Gaze mode, with an
// interactable GazeInteraction), or by a tap or the click button (Click mode).
//
// Gaze events go, in this order, to the module's subscribers, the current GazeInteraction and
// the reticle. When the gaze moves onto an element without a click handler, the handler and the
// gaze companion are both cleared, so nothing fills, selects or clicks over a background.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/eventsystems/PointerEventData.h"
#include "engine/input/gameinput/GameInputStandaloneModule.h"
#include "engine/math/Vector3.h"
#include "engine/messaging/Event.h"
#include "framework/input/GazeMode.h"

namespace engine {
class GameObject;
}

namespace Zentor {

class GazeCrosshair;
class GazeInteraction;

class UniversalStandaloneInputModule : public engine::gameinput::GameInputStandaloneModule {
 public:
  static constexpr float TAP_DRAGMARGIN = 30.0f;  // squared pixels

  bool activeOnceForInit = false;
  GazeMode mode = GazeMode::Click;
  std::string ClickInputName = "Submit";
  float GazeTimeInSeconds = 2.0f;
  float gazePercentage = 0.0f;
  engine::RaycastResult CurrentRaycast;
  engine::Vector3 mouseDownPos;
  bool tapDetected = false;
  engine::Ref<engine::GameObject> currentLookAtHandler;
  double currentLookAtHandlerClickTime = 0.0;

  engine::Event<engine::GameObject*> OnGazeEnter;
  engine::Event<engine::GameObject*> OnGazeSelect;
  engine::Event<engine::GameObject*> OnGazeExit;
  engine::Event<engine::GameObject*, float> OnGazeUpdate;

  UniversalStandaloneInputModule();
  ~UniversalStandaloneInputModule() override;

  bool ShouldActivateModule() override;
  void Process() override;

  engine::PointerEventData* pointerEventData() const { return pointerEventData_.get(); }
  GazeCrosshair* pointer() const;
  GazeInteraction* gazeInteraction() const;
  // Stereo is on and the profile asks for gaze input.
  static bool IsGazeActive();

  void HandleLook();
  void HandleSelection();

 private:
  void RaiseEnter(engine::GameObject* target);
  void RaiseExit(engine::GameObject* target);
  void RaiseUpdate(engine::GameObject* target, float share);
  void RaiseSelect(engine::GameObject* target);
  void Click(engine::GameObject* handler);

  std::unique_ptr<engine::PointerEventData> pointerEventData_;
  engine::Ref<GazeCrosshair> _pointer;
  engine::Ref<GazeInteraction> _gi;
};

}  // namespace Zentor
