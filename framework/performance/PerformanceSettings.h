#pragma once
// The device's performance group, as the start-up performance check measured it, and the
// check's results for the process: HighEnd with an average of -1 until a check has ended.

#include "engine/core/Codec.h"

namespace Zentor {

class PerformanceSettings {
 public:
  enum class PerformanceGroup { LowEnd = 10, Medium = 20, HighEnd = 30 };

  PerformanceSettings() = delete;

  // The current group (the check's result).
  static PerformanceGroup group();
  // "lowend", "medium" or "highend".
  static const char* GroupName(PerformanceGroup group);
};

KIVRA_ENUM_NAMES(PerformanceSettings::PerformanceGroup, {"LowEnd", PerformanceSettings::PerformanceGroup::LowEnd},
                 {"Medium", PerformanceSettings::PerformanceGroup::Medium},
                 {"HighEnd", PerformanceSettings::PerformanceGroup::HighEnd})

// The check's results, kept for the process (engine::Static<PerformanceResults>()).
struct PerformanceResults {
  PerformanceSettings::PerformanceGroup group = PerformanceSettings::PerformanceGroup::HighEnd;
  float averageFPS = -1.0f;
  bool done = false;
};

}  // namespace Zentor
