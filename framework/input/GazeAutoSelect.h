#pragma once
// A self-contained look-to-click for a button, driven by scene event triggers (pointer enter
// and exit call onGazeEnter and onGazeExit): while the gaze stays, the routine "DoGaze" fills
// the image at 0.6 a second and then submits the button. After a click every GazeAutoSelect
// waits while the shared block is set: 1.5 s of unscaled time from the latest click of any of
// them (one deadline serves them all, so one that never clicked does not lift the block).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Zentor {

class GazeAutoSelect : public engine::Behaviour {
 public:
  static constexpr float gazeSpeed = 0.6f;
  static constexpr float kBlockSeconds = 1.5f;

  engine::Ref<engine::Image> imgGazer;
  float gazeBlockUntil = 0.0f;

  // Shared by every GazeAutoSelect of the process.
  static bool blockGaze();
  static void SetBlockGaze(bool value);

  void onGazeEnter();
  void onGazeExit();
  engine::Routine DoGaze();

  void Start() override;
  void Update() override;

 private:
  void Click();

  engine::Ref<engine::Button> _button;
  float fill_ = 0.0f;
};

}  // namespace Zentor
