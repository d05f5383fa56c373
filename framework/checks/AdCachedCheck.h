#pragma once
// Condition check: True when an interstitial is ready to show.

#include "framework/checks/CheckBase.h"

namespace Zentor {

class AdCachedCheck : public CheckBase {
 public:
  void CheckCondition() override;
};

}  // namespace Zentor
