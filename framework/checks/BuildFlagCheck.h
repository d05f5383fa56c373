#pragma once
// Condition check: the build profile carries the build flag.

#include <string>

#include "framework/checks/CheckBase.h"

namespace Zentor {

class BuildFlagCheck : public CheckBase {
 public:
  std::string buildFlagName;

  void CheckCondition() override;
};

}  // namespace Zentor
