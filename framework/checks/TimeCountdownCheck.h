#pragma once
// Condition check: a countdown of game time has reached zero. While the clock runs, each check
// subtracts the game time passed since the previous one; a stopped clock does not count the
// time it was stopped. With `loop` the countdown starts over after reporting zero. Each check
// also sends the remaining time (never below zero) to the bound objects: as "m:ss" text, as
// whole seconds and as a float.
//
// Whether the clock has started is a flag of its own, so a countdown started at game time 0
// counts as started.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/checks/CheckBase.h"

namespace Zentor {

class TimeCountdownCheck : public CheckBase {
 public:
  bool loop = false;
  bool clockIsStopped = false;
  float timeCountdown = 0;
  engine::Ref<engine::GameObject> bindTimeString;
  engine::Ref<engine::GameObject> bindTimeInt;
  engine::Ref<engine::GameObject> bindTimeFloat;
  float timeLastCheck = 0;
  float timeCount = 0;
  bool started = false;

  float GetRemainingTime() const { return timeCount; }
  // Remaining time back to the full countdown; the clock counts as not started.
  void ResetClock();
  void AddTime(float seconds) { timeCount += seconds; }
  void AddTime(int seconds) { timeCount += static_cast<float>(seconds); }
  void StopClock() { clockIsStopped = true; }
  void StartClock() { clockIsStopped = false; }

  void UpdateBindValue(const std::string& value, engine::GameObject* bindWith);
  void UpdateBindValue(int value, engine::GameObject* bindWith);
  void UpdateBindValue(float value, engine::GameObject* bindWith);

  // Whole minutes, a colon, then the whole seconds left (two digits): 125.7 gives "2:05".
  static std::string FormatRemaining(float seconds);

  void Init() override { timeCount = timeCountdown; }
  void CheckCondition() override;
};

}  // namespace Zentor
