#pragma once
// Condition check: True while an interstitial is on screen.

#include "framework/checks/CheckBase.h"

namespace Zentor {

class IsAdActiveCheck : public CheckBase {
 public:
  void CheckCondition() override;
};

}  // namespace Zentor
