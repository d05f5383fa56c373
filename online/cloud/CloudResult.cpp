/*
 * Builds the two result forms, told apart by their first argument; members a form does not set
 * keep their defaults, so a success has errorCode 0.
 */
#include "online/cloud/CloudResult.h"

namespace ZT::Cloud::API {

CloudResult::CloudResult(int32_t code, std::string message, std::optional<std::string> jsonError)
    : errorCode(code), errorMessage(std::move(message)), jsonData(std::move(jsonError)) {}

CloudResult::CloudResult(std::optional<std::string> json, std::optional<std::string> resultString, int64_t resultNumber)
    : jsonData(std::move(json)), result(resultString.value_or("")), resultValue(resultNumber) {}

}  // namespace ZT::Cloud::API
