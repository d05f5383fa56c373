#pragma once
// What the mediation service tells about one ad with its events: the network that filled it,
// the ad unit and the revenue of its impression in US dollars.

#include <string>

namespace services {

struct AdInfo {
  std::string networkName;
  std::string adUnitIdentifier;
  double revenue = 0.0;
};

}  // namespace services
