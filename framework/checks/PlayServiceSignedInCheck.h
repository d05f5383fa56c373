#pragma once
// Condition check: True when the user is signed in to the game services.

#include "framework/checks/CheckBase.h"

namespace Zentor {

class PlayServiceSignedInCheck : public CheckBase {
 public:
  void CheckCondition() override;
};

}  // namespace Zentor
