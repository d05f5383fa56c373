#include "framework/performance/FPSDisplay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "framework/performance/FrameRate.h"
#include "framework/performance/FrameRateText.h"

namespace Zentor {

void FPSDisplay::Update() {
  if (!(updateRateSeconds > 0) || !std::isfinite(updateRateSeconds)) return;
  ++frameCount;
  dt += static_cast<float>(engine::Engine::Current().time().unscaledDeltaTime);
  const float span = 1.0f / updateRateSeconds;
  if (dt > span) {
    // The window's frames over the window's time. Carrying the time past the span into the next
    // window without its frame would show a steady 32 frames a second as 28.4.
    fps = static_cast<float>(FrameRate::Average(frameCount, dt));
    dt = 0;
    frameCount = 0;
  }
  if (engine::Text* text = txtFps.get()) text->text = FrameRateText::Fill(formatedString, fps);
}

KIVRA_REGISTER_COMPONENT(FPSDisplay, engine::Behaviour) {
  type.Field("formatedString", &FPSDisplay::formatedString)
      .Field("txtFps", &FPSDisplay::txtFps)
      .Field("updateRateSeconds", &FPSDisplay::updateRateSeconds)
      .Field("frameCount", &FPSDisplay::frameCount)
      .Field("dt", &FPSDisplay::dt)
      .Field("fps", &FPSDisplay::fps);
}

}  // namespace Zentor
