#pragma once
// Condition check: True in the frame the Escape (back) key is released.

#include "framework/checks/CheckBase.h"

namespace Zentor {

class BackButtonCheck : public CheckBase {
 public:
  void CheckCondition() override;
};

}  // namespace Zentor
