#pragma once
// The reward a rewarded ad reports when the user has watched it.

#include <string>

namespace services {

struct AdReward {
  std::string label;
  int amount = 0;
};

}  // namespace services
