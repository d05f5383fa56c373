/*
 * Runs a timed frame-rate measurement as a coroutine and publishes the outcome in the process-wide
 * PerformanceResults, from which GetRecommendedPropCount later takes the group. StartTest launches
 * Test, which may switch the quality level, shows the scenery, counts frames until the time is
 * used up, stores the results, then puts scenery and level back and reports to analytics. The
 * members running and levelToRestore_ tell OnDisable whether a check was cut short and which level
 * it must put back.
 */
#include "framework/performance/PerformanceCheck.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/quality/QualitySettings.h"
#include "engine/ui/Text.h"
#include "framework/core/IAnalyticsService.h"
#include "framework/core/ZtApi.h"
#include "framework/performance/FrameRate.h"
#include "framework/performance/FrameRateText.h"
#include "framework/performance/PerformanceSettings.h"
#include "framework/settings/ztSettings.h"

namespace Zentor {

using Group = PerformanceSettings::PerformanceGroup;

void PerformanceCheck::Start() {
  if (startOnStart) StartTest();
}

void PerformanceCheck::StartTest() {
  if (running) return;
  StartCoroutine(Test(), "PerformanceCheck");
}

int PerformanceCheck::GetRecommendedPropCount() {
  switch (PerformanceSettings::group()) {
    case Group::LowEnd: return 2;
    case Group::Medium: return 6;
    case Group::HighEnd: break;
  }
  // HighEnd leaves the switch and ends here, as would a value outside the three groups.
  return 22;
}

void PerformanceCheck::OnDisable() {
  // Test clears the flag when it completes, so disabling the object after a finished check leaves
  // the quality level alone.
  if (!running) return;
  // The routine died with its host: no result, and the engine as it was.
  if (levelToRestore_ >= 0) engine::QualitySettings::SetQualityLevel(levelToRestore_, true);
  levelToRestore_ = -1;
  running = false;
}

engine::Routine PerformanceCheck::Test() {
  engine::Ref<engine::Text> display;
  // Without the setting, display stays unset and the loop below writes no text.
  if (ZT::Settings::API::ztSettings::GetVariable("debugFPS", "false") == "true") {
    display = debugResult;
    if (engine::Text* text = display.get()) text->gameObject()->SetActive(true);
  }

  running = true;
  const int previousLevel = engine::QualitySettings::GetQualityLevel();
  const bool switchLevel = qualitySettings >= 0;
  if (switchLevel) {
    // Noted before the switch, so that OnDisable can undo it from the moment the level changes.
    levelToRestore_ = previousLevel;
    engine::QualitySettings::SetQualityLevel(qualitySettings, true);
  }

  co_await engine::EndOfFrame{};
  long long frames = 0;
  double timeSum = 0;
  double rate = 0;
  if (engine::GameObject* scenery = rootTestScenery.get()) scenery->SetActive(true);

  // The countdown runs on a copy, so a later check measures just as long.
  double remaining = std::isfinite(checkDuration) ? checkDuration : 0.0;
  const engine::Engine& engine = engine::Engine::Current();
  // A duration that is zero, negative or not finite skips the loop; the rate stays 0 and, with the
  // default limits, the group becomes LowEnd.
  while (remaining > 0) {
    const double dt = engine.time().unscaledDeltaTime;
    ++frames;
    timeSum += dt;
    // Total frames over total time, not a mean of single rates: frames of 0.01 s and 0.03 s give 2
    // / 0.04 = 50, where averaging 100 and 33.3 would give 66.7.
    rate = FrameRate::Average(frames, timeSum);
    remaining -= dt;
    if (engine::Text* text = display.get()) text->text = FrameRateText::OneDecimal(rate) + " FPS";
    co_await engine::EndOfFrame{};
  }

  auto& results = engine::Static<PerformanceResults>();
  results.averageFPS = static_cast<float>(rate);
  // The higher limit is tested first. With the defaults of 28 and 20, a rate of 28 is HighEnd,
  // 27.9 is Medium and 19.9 is LowEnd.
  results.group = rate >= fpsHigh ? Group::HighEnd : rate >= fpsMedium ? Group::Medium : Group::LowEnd;
  results.done = true;

  if (engine::GameObject* scenery = rootTestScenery.get()) scenery->SetActive(false);
  if (switchLevel) engine::QualitySettings::SetQualityLevel(previousLevel, true);
  // The level is back already; -1 marks that nothing is left for OnDisable to restore.
  levelToRestore_ = -1;

  if (IAnalyticsService* analytics = ZtApi::Analytics()) {
    analytics->TrackUserProperty("performance_group", PerformanceSettings::GroupName(results.group));
    analytics->TrackUserProperty("performance_fps", std::to_string(FrameRate::Truncated(rate)));
  }
  running = false;
}

KIVRA_REGISTER_COMPONENT(PerformanceCheck, engine::Behaviour) {
  type.Field("startOnStart", &PerformanceCheck::startOnStart)
      .Field("qualitySettings", &PerformanceCheck::qualitySettings)
      .Field("checkDuration", &PerformanceCheck::checkDuration)
      .Field("rootTestScenery", &PerformanceCheck::rootTestScenery)
      .Field("fpsHigh", &PerformanceCheck::fpsHigh)
      .Field("fpsMedium", &PerformanceCheck::fpsMedium)
      .Field("debugResult", &PerformanceCheck::debugResult)
      .Field("running", &PerformanceCheck::running)
      .Method("StartTest", &PerformanceCheck::StartTest)
      .Method("IsRunning", &PerformanceCheck::IsRunning);
}

}  // namespace Zentor
