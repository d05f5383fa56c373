#pragma once
// Counters of an immersive-ad network; not used in this build.

namespace Zentor {

struct ImmersvAdsStats {
  int impressions = 0;
  int fails = 0;
  int cached = 0;
};

}  // namespace Zentor
