/*
 * Keeps the quality levels, the current index and the switch counters in one shared QualityState
 * reached through State(). Empty lists are refused and the index is clamped, so it stays a valid
 * position in the list.
 */
#include "engine/quality/QualitySettings.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {

struct QualityState {
  std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int level = 3;
  int switches = 0;
  int expensive = 0;
};

QualityState& State() { return Static<QualityState>(); }

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return State().names; }

void QualitySettings::SetNames(std::vector<std::string> levelNames) {
  if (levelNames.empty()) return;
  auto& s = State();
  s.names = std::move(levelNames);
  // At level 5, a new list of three names moves the level to 2, and no switch is counted.
  s.level = std::clamp(s.level, 0, static_cast<int>(s.names.size()) - 1);
}

int QualitySettings::GetQualityLevel() { return State().level; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  auto& s = State();
  const int level = std::clamp(index, 0, static_cast<int>(s.names.size()) - 1);
  // Compared after clamping: asking for 9 while at 5 of six levels counts nothing.
  if (level == s.level) return;
  s.level = level;
  ++s.switches;
  if (applyExpensiveChanges) ++s.expensive;
}

int QualitySettings::switchCount() { return State().switches; }
int QualitySettings::expensiveSwitchCount() { return State().expensive; }

}  // namespace engine
