#pragma once
// Entity data texts, one per entity in reply order; none in a failure result.

#include <optional>
#include <string>
#include <vector>

#include "online/cloud/CloudResult.h"

namespace ZT::Cloud::API {

class CloudResultList : public CloudResult {
 public:
  std::optional<std::vector<std::string>> resultList;

  CloudResultList(std::string json, std::vector<std::string> list)
      : CloudResult(std::move(json), std::nullopt, 0), resultList(std::move(list)) {}
  CloudResultList(int32_t errorCode, std::string errorMessage, std::optional<std::string> jsonError)
      : CloudResult(errorCode, std::move(errorMessage), std::move(jsonError)) {}
};

}  // namespace ZT::Cloud::API
