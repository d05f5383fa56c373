#pragma once
// One leaderboard entry.

#include <cstdint>
#include <string>

namespace ZT::Cloud::API {

struct CloudLeaderboardItem {
  std::string owner;  // the entry's player id
  int64_t score = 0;
  int32_t rank = 0;
  std::string name;
  std::string data;  // the entry's extra data as JSON text
};

}  // namespace ZT::Cloud::API
