/*
 * Counts game time down inside CheckCondition: each call first reports on the time left by the
 * previous call, then subtracts the time since timeLastCheck, then sends the new remainder to the
 * bound objects. The clock therefore moves only while tests run, which takes a Continuous check.
 */
#include "framework/checks/TimeCountdownCheck.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/time/Time.h"
#include "framework/bindings/BindingUtil.h"
#include "framework/core/SettingsNumber.h"

namespace Zentor {

// Clearing started makes the next running test set a new time mark instead of subtracting the time
// since the old one.
void TimeCountdownCheck::ResetClock() {
  timeCount = timeCountdown;
  started = false;
}

// 605.2 gives 10 minutes and a rest of 5, so "10:05". The minutes are multiplied as a double,
// which keeps a very large count from overflowing int.
std::string TimeCountdownCheck::FormatRemaining(float seconds) {
  const int minutes = Internal::SettingsNumber::SaturatingInt(seconds / 60.0);
  const int rest = Internal::SettingsNumber::SaturatingInt(seconds - static_cast<double>(minutes) * 60.0);
  return std::to_string(minutes) + ":" + (rest <= 9 ? "0" : "") + std::to_string(rest);
}

void TimeCountdownCheck::CheckCondition() {
  // Tested before the subtraction, so the bound objects can show zero one test before True is
  // reported.
  if (timeCount <= 0) {
    timeCount = 0;
    TriggerActivation(true);
    // With the clock running, the block below refills the countdown in this same call; the next
    // test then reports False, so ValueChange can act again on each round.
    if (loop) started = false;
  } else {
    TriggerActivation(false);
  }

  const float now = engine::Time::time();
  if (!clockIsStopped) {
    if (!started) {
      started = true;
      timeLastCheck = now;
      timeCount = timeCountdown;
    }
    timeCount -= now - timeLastCheck;
    timeLastCheck = now;
  } else if (started) {
    // Moves the mark along while stopped, so the pause is not subtracted when the clock runs
    // again.
    timeLastCheck = now;
  }

  const float shown = std::max(timeCount, 0.0f);
  if (engine::GameObject* go = bindTimeString.get()) UpdateBindValue(FormatRemaining(shown), go);
  if (engine::GameObject* go = bindTimeInt.get()) UpdateBindValue(Internal::SettingsNumber::SaturatingInt(shown), go);
  if (engine::GameObject* go = bindTimeFloat.get()) UpdateBindValue(shown, go);
}

void TimeCountdownCheck::UpdateBindValue(const std::string& value, engine::GameObject* bindWith) {
  BindingUtil::UpdateBindValue(value, bindWith);
}
void TimeCountdownCheck::UpdateBindValue(int value, engine::GameObject* bindWith) {
  BindingUtil::UpdateBindValue(value, bindWith);
}
void TimeCountdownCheck::UpdateBindValue(float value, engine::GameObject* bindWith) {
  BindingUtil::UpdateBindValue(value, bindWith);
}

// The cast picks the float overload of AddTime, since the name alone is ambiguous.
KIVRA_REGISTER_COMPONENT(TimeCountdownCheck, CheckBase) {
  type.Field("loop", &TimeCountdownCheck::loop)
      .Field("clockIsStopped", &TimeCountdownCheck::clockIsStopped)
      .Field("timeCountdown", &TimeCountdownCheck::timeCountdown)
      .Field("bindTimeString", &TimeCountdownCheck::bindTimeString)
      .Field("bindTimeInt", &TimeCountdownCheck::bindTimeInt)
      .Field("bindTimeFloat", &TimeCountdownCheck::bindTimeFloat)
      .Field("timeLastCheck", &TimeCountdownCheck::timeLastCheck)
      .Field("timeCount", &TimeCountdownCheck::timeCount)
      .Field("started", &TimeCountdownCheck::started)
      .Method("GetRemainingTime", &TimeCountdownCheck::GetRemainingTime)
      .Method("ResetClock", &TimeCountdownCheck::ResetClock)
      .Method("AddTime", static_cast<void (TimeCountdownCheck::*)(float)>(&TimeCountdownCheck::AddTime))
      .Method("StopClock", &TimeCountdownCheck::StopClock)
      .Method("StartClock", &TimeCountdownCheck::StartClock);
}

}  // namespace Zentor
