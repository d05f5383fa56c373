#pragma once
// Reports a scene's average frame rate to analytics when the scene ends: counting frames and
// their unscaled durations while enabled, it sends "trx_fps" ("trx_fps_vr" while VR is on)
// with "fps", the rate rounded to a whole number (halves to even), and logs
// "FPS Log -> N" -- only when more than 100 frames were counted. With the setting "debugFPS"
// exactly "true" it shows the running rate on `txtFps`.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Zentor {

class PerformanceLogger : public engine::Behaviour {
 public:
  static constexpr int64_t kMinFrames = 100;

  std::string formatedString = "{value} FPS";
  engine::Ref<engine::Text> txtFps;
  int64_t frameCount = 0;
  double dt = 0;
  double fps = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Zentor
