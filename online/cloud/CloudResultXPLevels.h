#pragma once
// The experience-level table in reply order (callers treat index i as level i + 1).

#include <vector>

#include "online/cloud/CloudResult.h"
#include "online/cloud/CloudXPLevelItem.h"

namespace ZT::Cloud::API {

class CloudResultXPLevels : public CloudResult {
 public:
  std::vector<CloudXPLevelItem> levels;

  CloudResultXPLevels(std::string json, std::vector<CloudXPLevelItem> table)
      : CloudResult(std::move(json), std::nullopt, 0), levels(std::move(table)) {}
  CloudResultXPLevels(int32_t errorCode, std::string errorMessage, std::optional<std::string> jsonError)
      : CloudResult(errorCode, std::move(errorMessage), std::move(jsonError)) {}
};

}  // namespace ZT::Cloud::API
