#pragma once
// A frame-rate readout: every 1 / `updateRateSeconds` seconds of unscaled time it takes the
// rate over that span and shows it with one decimal in place of "{value}" in
// `formatedString`. A non-positive update rate shows nothing.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Zentor {

class FPSDisplay : public engine::Behaviour {
 public:
  std::string formatedString = "{value} FPS";
  engine::Ref<engine::Text> txtFps;
  float updateRateSeconds = 4.0f;  // refreshes per second
  int frameCount = 0;
  float dt = 0;
  float fps = 0;

  void Update() override;
};

}  // namespace Zentor
