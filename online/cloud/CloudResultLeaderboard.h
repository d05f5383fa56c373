#pragma once
// Leaderboard entries in reply order, and the time before the board resets (-1: it does not say).

#include <cstdint>
#include <vector>

#include "online/cloud/CloudLeaderboardItem.h"
#include "online/cloud/CloudResult.h"

namespace ZT::Cloud::API {

class CloudResultLeaderboard : public CloudResult {
 public:
  std::vector<CloudLeaderboardItem> leaderboard;
  int64_t timeBeforeReset = -1;

  CloudResultLeaderboard(std::string json, std::vector<CloudLeaderboardItem> entries, int64_t resetIn)
      : CloudResult(std::move(json), std::nullopt, 0), leaderboard(std::move(entries)), timeBeforeReset(resetIn) {}
  CloudResultLeaderboard(int32_t errorCode, std::string errorMessage, std::optional<std::string> jsonError)
      : CloudResult(errorCode, std::move(errorMessage), std::move(jsonError)) {}
};

}  // namespace ZT::Cloud::API
