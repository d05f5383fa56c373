#pragma once
// Condition check: True when the game-services facade reports its service available.

#include "framework/checks/CheckBase.h"

namespace Zentor {

class PlayServiceAvailableCheck : public CheckBase {
 public:
  void CheckCondition() override;
};

}  // namespace Zentor
