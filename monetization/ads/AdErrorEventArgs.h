#pragma once
// An ad error as the other platform's bridge reports it.

#include <string>

namespace Zentor {

class AdErrorEventArgs {
 public:
  AdErrorEventArgs(int errorCode, std::string errorMessage)
      : ErrorCode(errorCode), ErrorMessage(std::move(errorMessage)) {}

  int ErrorCode;
  std::string ErrorMessage;
};

}  // namespace Zentor
