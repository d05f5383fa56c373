#pragma once
// The result of every cloud call. Success: errorCode 0, the whole reply text in jsonData and the
// operation's main value in result / resultValue. Failure: the reason code, with the raw error
// JSON as both errorMessage and jsonData for backend failures, and no jsonData for failures the
// client makes itself.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ZT::Cloud::API {

class CloudResult {
 public:
  int32_t errorCode = 0;
  std::string errorMessage;
  std::optional<std::string> jsonData;
  std::string result;
  int64_t resultValue = 0;

  // Failure form.
  CloudResult(int32_t errorCode, std::string errorMessage, std::optional<std::string> jsonError);
  // Success form; an empty or absent result string gives "".
  CloudResult(std::optional<std::string> json, std::optional<std::string> resultString, int64_t resultNumber);
  virtual ~CloudResult() = default;
  CloudResult(const CloudResult&) = default;
  CloudResult& operator=(const CloudResult&) = default;
  CloudResult(CloudResult&&) = default;
  CloudResult& operator=(CloudResult&&) = default;
};

using CloudCallback = std::function<void(const CloudResult&)>;

}  // namespace ZT::Cloud::API
