#pragma once
// Runs the app-update check when its scene starts (checkOnStart), at most once per
// checkInterval seconds of real time for all checkers together, and turns the outcome into
// scene events: OnCheck, then OnCompleted and the status's own event (OnUpToDate,
// OnUpdateAvailable, OnUpdateRequired; none for Unknown), or OnFailed with the reason. A check
// within the interval reports the last status without downloading.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/messaging/EventList.h"
#include "framework/online/UpdateStatus.h"

namespace ZT::AppUpdates::Behaviours {

class AppUpdateChecker : public engine::Behaviour {
 public:
  // ---- Scene data ----
  bool checkOnStart = true;
  float checkInterval = 720.0f;
  engine::EventList OnCheck;
  engine::EventList OnUpToDate;
  engine::EventList OnUpdateAvailable;
  engine::EventList OnUpdateRequired;
  engine::EventList OnCompleted;
  engine::EventListOf<std::string> OnFailed;

  // Real time since app start of the last successful check, shared by every checker; 0: none.
  static float lastCheck();
  static void SetLastCheck(float value);

  void CheckForUpdates(bool ignoreInterval);
  void OpenStorePage();
  void TriggerCheck() { OnCheck.Invoke(); }
  void TriggerFailed(const std::string& text) { OnFailed.Invoke(text); }
  void TriggerUpToDate() { OnUpToDate.Invoke(); }
  void TriggerUpdateAvailable() { OnUpdateAvailable.Invoke(); }
  void TriggerUpdateRequired() { OnUpdateRequired.Invoke(); }

  void Start() override;

 private:
  bool IntervalExpired() const;
  void Report(API::UpdateStatus status);
};

}  // namespace ZT::AppUpdates::Behaviours
