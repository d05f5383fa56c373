/*
 * Extends CloudResult with a map of texts, filled by the success constructor.
 */
#pragma once
// Attribute texts by name.

#include <map>
#include <string>

#include "online/cloud/CloudResult.h"

namespace ZT::Cloud::API {

class CloudResultKeyPairs : public CloudResult {
 public:
  // The map sorts by name, so reply order is not kept; a failure leaves it empty.
  std::map<std::string, std::string> keyPairs;

  CloudResultKeyPairs(std::string json, std::map<std::string, std::string> pairs)
      : CloudResult(std::move(json), std::nullopt, 0), keyPairs(std::move(pairs)) {}
  CloudResultKeyPairs(int32_t errorCode, std::string errorMessage, std::optional<std::string> jsonError)
      : CloudResult(errorCode, std::move(errorMessage), std::move(jsonError)) {}
};

}  // namespace ZT::Cloud::API
