#pragma once
// Why a load or a show failed.

#include <string>

namespace services {

struct ErrorInfo {
  static constexpr int kNoFill = 204;
  static constexpr int kNotInitialized = -5601;
  static constexpr int kNotReady = -24;
  static constexpr int kDisplayFailed = -23;

  int code = 0;
  std::string message;
};

}  // namespace services
