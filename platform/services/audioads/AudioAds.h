#pragma once
// The audio-logo ad service: initialisation with an API key and the app's identifier (which
// may fail with AudioAdsError), an initialisation-finished event, the user's GDPR consent
// flag, audio-logo ad units and the application-pause notice. One per running engine.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/messaging/Event.h"
#include "services/audioads/AudioAdUnit.h"

namespace services {

class AudioAdsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioAds {
 public:
  virtual ~AudioAds() = default;

  // Starts initialisation; `initializationFinished` is raised when it is done. Throws
  // AudioAdsError when the service refuses.
  virtual void Initialize(const std::string& apiKey, const std::string& appId) = 0;
  virtual bool IsInitialized() const = 0;
  // Whether the user allows personalised ads (GDPR).
  virtual void SetGdprConsent(bool consent) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  virtual std::shared_ptr<AudioAdUnit> CreateAudioLogoAd() = 0;

  engine::Event<> initializationFinished;

  // The running engine's service: the local one, configured from the services file's
  // "audioads" section, unless another was installed.
  static AudioAds& Current();
  static void Install(std::unique_ptr<AudioAds> service);
};

}  // namespace services
