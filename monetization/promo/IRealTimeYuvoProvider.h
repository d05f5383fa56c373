#pragma once
// A provider of real-time promotions, asked before the cyclic feed for every tile.

#include <functional>
#include <string>

#include "monetization/promo/CrossPromoEntry.h"

namespace Zentor {

class IRealTimeYuvoProvider {
 public:
  using Succeeded = std::function<void(const CrossPromoEntry&)>;
  using Failed = std::function<void(const std::string&)>;

  virtual ~IRealTimeYuvoProvider() = default;
  virtual void LoadAd(Succeeded succeeded, Failed failed) = 0;
};

}  // namespace Zentor
