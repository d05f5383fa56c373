#pragma once
// One audio-logo ad unit of the audio-ad service: a logo placement, whether an ad is there to
// play, show and close, and its listener events. Events are raised on the main thread.

#include "engine/messaging/Event.h"
#include "services/audioads/AudioLogoPosition.h"

namespace services {

// What an impression of an audio ad earned, in the service's unit (revenue per thousand).
struct AudioImpressionData {
  double revenue = 0;
};

class AudioAdUnit {
 public:
  virtual ~AudioAdUnit() = default;

  virtual void SetLogoPosition(AudioLogoPosition position, int xOffset, int yOffset, int size) = 0;
  virtual bool IsAdAvailable() const = 0;
  // Plays the ad when one is available; nothing otherwise.
  virtual void Show() = 0;
  // Ends a playing ad; nothing when none plays.
  virtual void Close() = 0;

  engine::Event<bool> availabilityChanged;
  engine::Event<> shown;
  engine::Event<> closed;
  engine::Event<> clicked;
  engine::Event<const AudioImpressionData&> impression;
};

}  // namespace services
