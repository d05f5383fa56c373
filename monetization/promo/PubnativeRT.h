#pragma once
// The real-time promotion provider: a native ad of the native-ad service, asked for on the
// build profile's share of requests (`pubnativeWeight` percent, with the app token
// `pubnativeID`), never in VR, and at most once per scene (the client object "[PNNative]" stays
// in the scene, so later requests there fall back to the feed). An ad whose click address is not
// a web link is refused; its beacons are kept only as web links, at most 10 of each kind. An
// answer that takes more than 10 s of real time counts as a failure.

#include "monetization/promo/IRealTimeYuvoProvider.h"

namespace Zentor {

class PubnativeRT : public IRealTimeYuvoProvider {
 public:
  static constexpr const char* kClientObject = "[PNNative]";
  // Seconds of real time the service may take to answer.
  static constexpr double kRequestTimeout = 10.0;

  void LoadAd(Succeeded succeeded, Failed failed) override;
};

}  // namespace Zentor
