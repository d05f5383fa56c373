#pragma once
// Ad display settings of the ad service's area; nothing reads them in this build.

namespace Zentor {

class AdSettings {
 public:
  static constexpr int showCustom = 1;
};

}  // namespace Zentor
