#pragma once
// The scene "trx_upgrade", loaded when a ride needs a newer app: after 5 s of real time it
// goes on to "channels-vr" in VR, else to "menu".

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace ZT::AppUpdates::Behaviours {

class UpgradeSceneManager : public engine::Behaviour {
 public:
  static constexpr const char* kScene = "trx_upgrade";
  static constexpr double kWaitSeconds = 5.0;

  void Start() override;

 private:
  engine::Routine WaitThenLeave();
};

}  // namespace ZT::AppUpdates::Behaviours
