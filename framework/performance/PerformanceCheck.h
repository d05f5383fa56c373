#pragma once
// Measures the device's frame rate for a few seconds while a test scenery is shown, and sorts
// the device into a performance group: HighEnd at `fpsHigh` frames per second or more, Medium
// at `fpsMedium` or more, else LowEnd. Frames are counted at the end of each frame over
// `checkDuration` seconds of unscaled time. The results are kept for the process and reported
// as the analytics user properties "performance_group" and "performance_fps".
//
// With the setting "debugFPS" exactly "true" the running rate is shown on `debugResult`.
// Each check measures afresh; `checkDuration` is left as it is.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Text;
}

namespace Zentor {

class PerformanceCheck : public engine::Behaviour {
 public:
  // ---- Scene data ----
  bool startOnStart = true;
  int qualitySettings = -1;  // the quality level during the check; negative keeps the current one
  float checkDuration = 4.0f;
  engine::Ref<engine::GameObject> rootTestScenery;
  float fpsHigh = 28.0f;
  float fpsMedium = 20.0f;
  engine::Ref<engine::Text> debugResult;
  bool running = false;

  // Starts a check; nothing while one is running.
  void StartTest();
  bool IsRunning() const { return running; }

  // The number of props the builder places for the device's group: 2 (LowEnd), 6 (Medium),
  // 22 (HighEnd, and before any check).
  static int GetRecommendedPropCount();

  void Start() override;
  // A check cut short (its object switched off or destroyed) puts the quality level back.
  void OnDisable() override;

 private:
  engine::Routine Test();

  int levelToRestore_ = -1;  // the level to put back when the check switched it
};

}  // namespace Zentor
