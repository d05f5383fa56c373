/*
 * Extends CloudResult with a list of users, filled by the success constructor.
 */
#pragma once
// Users found by a search.

#include <vector>

#include "online/cloud/CloudResult.h"
#include "online/cloud/CloudUserInfo.h"

namespace ZT::Cloud::API {

class CloudResultUsers : public CloudResult {
 public:
  std::vector<CloudUserInfo> users;

  // An empty list is still a success with errorCode 0; the base's result stays "" and resultValue
  // 0.
  CloudResultUsers(std::string json, std::vector<CloudUserInfo> found)
      : CloudResult(std::move(json), std::nullopt, 0), users(std::move(found)) {}
  CloudResultUsers(int32_t errorCode, std::string errorMessage, std::optional<std::string> jsonError)
      : CloudResult(errorCode, std::move(errorMessage), std::move(jsonError)) {}
};

}  // namespace ZT::Cloud::API
