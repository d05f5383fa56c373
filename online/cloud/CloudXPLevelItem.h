#pragma once
// One experience level: the points it needs, its number, title and rewards (none when the
// table gives none).

#include <cstdint>
#include <optional>
#include <string>

#include "online/cloud/CloudResultCurrencies.h"

namespace ZT::Cloud::API {

struct CloudXPLevelItem {
  int32_t xpRequired = 0;
  int32_t level = 0;
  std::string name;
  std::optional<CloudResultCurrencies> rewards;
};

}  // namespace ZT::Cloud::API
