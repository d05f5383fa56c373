/*
 * Reads the group from the process-wide PerformanceResults and maps groups to the lower-case names
 * sent to analytics.
 */
#include "framework/performance/PerformanceSettings.h"

#include "engine/core/Engine.h"

namespace Zentor {

PerformanceSettings::PerformanceGroup PerformanceSettings::group() {
  return engine::Static<PerformanceResults>().group;
}

const char* PerformanceSettings::GroupName(PerformanceGroup group) {
  switch (group) {
    case PerformanceGroup::LowEnd: return "lowend";
    case PerformanceGroup::Medium: return "medium";
    case PerformanceGroup::HighEnd: break;
  }
  // HighEnd and a value outside the enum both end here.
  return "highend";
}

}  // namespace Zentor
