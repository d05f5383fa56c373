#pragma once
// Condition check: True when the more-games offer is ready.

#include "framework/checks/CheckBase.h"

namespace Zentor {

class GetMoreGamesCheck : public CheckBase {
 public:
  void CheckCondition() override;
};

}  // namespace Zentor
