#pragma once
// Condition check: True once the start-up screen has shown its start message.

#include "framework/checks/CheckBase.h"

namespace Zentor {

class DidShowStartMessageCheck : public CheckBase {
 public:
  void CheckCondition() override;
};

}  // namespace Zentor
