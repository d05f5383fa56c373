#pragma once
// What the public ad facade asks of the audio-logo ad manager. The manager lives in the audio-ad
// part of the ad service, which hands it over through AudioAdManagerSource.

namespace ZT::Ads::API {

class IAudioAdManager {
 public:
  virtual ~IAudioAdManager() = default;
  // The ad unit exists and has an ad.
  virtual bool IsAvailable() = 0;
  // Shows the ad when one is available.
  virtual void ShowAd() = 0;
  // Closes the ad unit when it exists.
  virtual void CloseAd() = 0;
};

}  // namespace ZT::Ads::API
