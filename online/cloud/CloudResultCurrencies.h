/*
 * Extends CloudResult with a map of amounts, filled by the success constructor.
 */
#pragma once
// Currency amounts by name (the rewards of an experience level).

#include <cstdint>
#include <map>
#include <string>

#include "online/cloud/CloudResult.h"

namespace ZT::Cloud::API {

class CloudResultCurrencies : public CloudResult {
 public:
  std::map<std::string, int32_t> currencies;

  CloudResultCurrencies(std::string json, std::map<std::string, int32_t> amounts)
      : CloudResult(std::move(json), std::nullopt, 0), currencies(std::move(amounts)) {}
  // Leaves currencies empty, so an empty map does not by itself mean failure; errorCode tells it
  // from a success without amounts.
  CloudResultCurrencies(int32_t errorCode, std::string errorMessage, std::optional<std::string> jsonError)
      : CloudResult(errorCode, std::move(errorMessage), std::move(jsonError)) {}
};

}  // namespace ZT::Cloud::API
