#pragma once
// Condition check: True in the app's first session; reports nothing before start-up is done.

#include "framework/checks/CheckBase.h"

namespace Zentor {

class IsFirstSessionCheck : public CheckBase {
 public:
  void CheckCondition() override;
};

}  // namespace Zentor
