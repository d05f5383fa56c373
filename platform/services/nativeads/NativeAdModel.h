#pragma once
// One native ad as the native-ad service hands it out: where a click leads, the title, the
// banner picture, the promoted app's package name, and the beacon addresses to call on an
// impression and on a click, in their order.

#include <string>
#include <vector>

namespace services {

struct NativeAdModel {
  std::string clickUrl;
  std::string title;
  std::string bannerUrl;
  std::string appId;
  std::vector<std::string> impressionBeacons;
  std::vector<std::string> clickBeacons;
};

}  // namespace services
