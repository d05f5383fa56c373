#pragma once
// Condition check: True in the first session after an update; reports nothing before start-up is done.

#include "framework/checks/CheckBase.h"

namespace Zentor {

class IsUpdateSessionCheck : public CheckBase {
 public:
  void CheckCondition() override;
};

}  // namespace Zentor
