/*
 * Makes one decision per light at scene start, comparing a threshold with the average in the
 * process-wide PerformanceResults.
 */
#include "framework/performance/LightPeformanceModifier.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/quality/Light.h"
#include "framework/performance/PerformanceSettings.h"

namespace Zentor {

void LightPeformanceModifier::Start() {
  // A rate equal to the threshold keeps the shadows, and so does a NaN threshold, since the
  // comparison is then false.
  if (!(disableShadowBelowFPS > engine::Static<PerformanceResults>().averageFPS)) return;
  if (engine::Light* light = gameObject()->GetComponent<engine::Light>()) light->shadows = engine::LightShadows::None;
}

KIVRA_REGISTER_COMPONENT(LightPeformanceModifier, engine::Behaviour) {
  type.Field("disableShadowBelowFPS", &LightPeformanceModifier::disableShadowBelowFPS);
}

}  // namespace Zentor
