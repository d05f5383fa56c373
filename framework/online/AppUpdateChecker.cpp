/*
 * Decides whether a check needs a new download or can be answered from the last known status, and
 * passes the outcome to scene events. The download and its result belong to ztAppUpdates; this
 * component adds the interval rule and the events. The time that the interval counts from is
 * static, so it outlives a scene change, and a check made by one checker delays the next download
 * of another.
 */
#include "framework/online/AppUpdateChecker.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/time/Time.h"
#include "framework/online/ztAppUpdates.h"

namespace ZT::AppUpdates::Behaviours {

namespace {
struct CheckerState {
  float lastCheck = 0;
};
}  // namespace

using API::UpdateStatus;
using API::ztAppUpdates;

float AppUpdateChecker::lastCheck() { return engine::Static<CheckerState>().lastCheck; }
void AppUpdateChecker::SetLastCheck(float value) { engine::Static<CheckerState>().lastCheck = value; }

void AppUpdateChecker::Start() {
  if (checkOnStart) CheckForUpdates(false);
}

// Zero means no usable check, so it counts as expired. With a last check at 100 s and the default
// interval of 720 s, a new download is due only after 820 s.
bool AppUpdateChecker::IntervalExpired() const {
  const float last = lastCheck();
  return last <= 0 || engine::Time::realtimeSinceStartup() > last + checkInterval;
}

void AppUpdateChecker::CheckForUpdates(bool ignoreInterval) {
  // Fires before the interval test, so listeners see OnCheck even when the answer comes from the
  // stored status.
  TriggerCheck();
  if (!ignoreInterval && !IntervalExpired()) {
    Report(ztAppUpdates::latestUpdateStatus());
    return;
  }
  // The download can outlast this checker's scene, so the callbacks hold a reference and test it
  // instead of using `this`. The shared time is updated either way.
  engine::Ref<AppUpdateChecker> self(this);
  ztAppUpdates::CheckForUpdates(
      [self](UpdateStatus status) {
        SetLastCheck(engine::Time::realtimeSinceStartup());
        if (AppUpdateChecker* checker = self.get()) checker->Report(status);
      },
      [self](const std::string& text) {
        // Clearing the time lets the next check download at once instead of waiting out the
        // interval.
        SetLastCheck(0);
        if (AppUpdateChecker* checker = self.get()) checker->TriggerFailed(text);
      });
}

void AppUpdateChecker::OpenStorePage() { ztAppUpdates::OpenStorePage(); }

void AppUpdateChecker::Report(UpdateStatus status) {
  // OnCompleted comes before the status event, so its listeners run before the specific outcome is
  // announced.
  OnCompleted.Invoke();
  switch (status) {
    case UpdateStatus::LatestVersion: TriggerUpToDate(); break;
    case UpdateStatus::UpdateAvailable: TriggerUpdateAvailable(); break;
    case UpdateStatus::UpdateRequired: TriggerUpdateRequired(); break;
    case UpdateStatus::Unknown: break;
  }
}

KIVRA_REGISTER_COMPONENT(AppUpdateChecker, engine::Behaviour) {
  type.Field("checkOnStart", &AppUpdateChecker::checkOnStart)
      .Field("checkInterval", &AppUpdateChecker::checkInterval)
      .Field("OnCheck", &AppUpdateChecker::OnCheck)
      .Field("OnUpToDate", &AppUpdateChecker::OnUpToDate)
      .Field("OnUpdateAvailable", &AppUpdateChecker::OnUpdateAvailable)
      .Field("OnUpdateRequired", &AppUpdateChecker::OnUpdateRequired)
      .Field("OnCompleted", &AppUpdateChecker::OnCompleted)
      .Field("OnFailed", &AppUpdateChecker::OnFailed)
      .Method("CheckForUpdates", &AppUpdateChecker::CheckForUpdates)
      .Method("OpenStorePage", &AppUpdateChecker::OpenStorePage)
      .Method("TriggerCheck", &AppUpdateChecker::TriggerCheck)
      .Method("TriggerFailed", &AppUpdateChecker::TriggerFailed)
      .Method("TriggerUpToDate", &AppUpdateChecker::TriggerUpToDate)
      .Method("TriggerUpdateAvailable", &AppUpdateChecker::TriggerUpdateAvailable)
      .Method("TriggerUpdateRequired", &AppUpdateChecker::TriggerUpdateRequired);
}

}  // namespace ZT::AppUpdates::Behaviours
