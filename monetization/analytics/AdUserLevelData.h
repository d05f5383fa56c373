#pragma once
// One ad impression's revenue, as an ad network reports it.

#include <string>

namespace Zentor {

struct AdUserLevelData {
  std::string adPlatform;
  std::string adSource;
  std::string adFormat;
  std::string adUnitName;
  std::string currency;
  double amount = 0;
  std::string placement;  // not sent
};

}  // namespace Zentor
