#pragma once
// The desktop ad network's bridge of the Windows store build. This build has no such network:
// the calls do nothing and the queries answer false.

#include <string>

namespace Zentor {

class WindowsBridge {
 public:
  WindowsBridge() = delete;

  static void VungleInit(const std::string&) {}
  static void VungleShowAd() {}
  static void VungleShowRewardedAd() {}
  static bool VungleIsAdAvailable() { return false; }
  static bool VungleIsAdShowing() { return false; }
};

}  // namespace Zentor
