#pragma once
// Condition check: True when a rewarded video is ready to show.

#include "framework/checks/CheckBase.h"

namespace Zentor {

class RewardedVideoCachedCheck : public CheckBase {
 public:
  void CheckCondition() override;
};

}  // namespace Zentor
