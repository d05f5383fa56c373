/*
 * Adds up frames and unscaled time in Update, optionally shows the running average, and reports
 * the final one from OnDestroy. Update does not reset the totals, so the rate covers the whole
 * counted time and not a recent window.
 */
#include "framework/performance/PerformanceLogger.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "framework/core/IAnalyticsService.h"
#include "framework/core/ZtApi.h"
#include "framework/performance/FrameRate.h"
#include "framework/performance/FrameRateText.h"
#include "framework/settings/ztSettings.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

void PerformanceLogger::Awake() {
  if (ZT::Settings::API::ztSettings::GetVariable("debugFPS", "false") == "true") {
    if (engine::Text* text = txtFps.get()) text->gameObject()->SetActive(true);
  } else {
    // Dropping the reference is what keeps Update from writing text. The setting is read just
    // here, so changing it later has no effect on this object.
    txtFps.reset();
  }
}

void PerformanceLogger::Update() {
  ++frameCount;
  dt += engine::Engine::Current().time().unscaledDeltaTime;
  // Until some time has passed there is no rate to show, but the frame above stays counted.
  if (!(dt > 0)) return;
  fps = FrameRate::Average(frameCount, dt);
  if (engine::Text* text = txtFps.get()) text->text = FrameRateText::Fill(formatedString, fps);
}

void PerformanceLogger::OnDestroy() {
  // Exactly 100 frames report nothing; 101 are enough.
  if (frameCount <= kMinFrames) return;
  const int rounded = FrameRateText::RoundHalfEven(FrameRate::Average(frameCount, dt));
  VRSystem* vr = ZtApi::VR();
  const bool vrOn = vr && vr->IsVREnabled();
  // Without an analytics service the event is skipped, but the log line is still written.
  if (IAnalyticsService* analytics = ZtApi::Analytics())
    analytics->TrackEvent(vrOn ? "trx_fps_vr" : "trx_fps", {{"fps", rounded}});
  engine::Log::Info("FPS Log -> " + std::to_string(rounded));
}

KIVRA_REGISTER_COMPONENT(PerformanceLogger, engine::Behaviour) {
  type.Field("formatedString", &PerformanceLogger::formatedString)
      .Field("txtFps", &PerformanceLogger::txtFps)
      .Field("frameCount", &PerformanceLogger::frameCount)
      .Field("dt", &PerformanceLogger::dt)
      .Field("fps", &PerformanceLogger::fps);
}

}  // namespace Zentor
