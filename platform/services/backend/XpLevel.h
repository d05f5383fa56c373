#pragma once
// One row of the experience-level table: reaching `experience` points gives `level` and, on
// the way up, its currency rewards.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace services::backend {

struct XpLevel {
  int level = 1;
  std::string statusTitle;
  int64_t experience = 0;
  std::vector<std::pair<std::string, int64_t>> rewards;  // currency name -> amount, in table order
};

}  // namespace services::backend
