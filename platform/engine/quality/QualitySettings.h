#pragma once
// The engine's quality levels: a list of named levels and the current one. Switching with
// "apply expensive changes" also applies the changes that cost a frame on a device
// (anti-aliasing, for one); here it is only counted. State of the running engine.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  QualitySettings() = delete;

  // "Very Low", "Low", "Medium", "High", "Very High", "Ultra" unless set otherwise.
  static const std::vector<std::string>& names();
  // Replaces the levels (an empty list keeps the current ones); the current level is kept
  // within the new list.
  static void SetNames(std::vector<std::string> levelNames);

  // The current level's index (3, "High", at start).
  static int GetQualityLevel();
  // Switches to the level, clamped to the list.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

  // How many switches changed the level, and how many of those applied expensive changes.
  static int switchCount();
  static int expensiveSwitchCount();
};

}  // namespace engine
