/*
 * Maps position numbers to enum values and reaches the service through a ServiceSlot, whose
 * factory makes a configured LocalAudioAds.
 */
#include "services/audioads/AudioAds.h"

#include "services/ServiceSlot.h"
#include "services/audioads/LocalAudioAds.h"

namespace services {

AudioLogoPosition AudioLogoPositionFromCode(int code) {
  // The last enumerator sets the limit: 8 passes, 9 and -1 give CenterLeft.
  if (code < 0 || code > static_cast<int>(AudioLogoPosition::BottomRight)) return AudioLogoPosition::CenterLeft;
  return static_cast<AudioLogoPosition>(code);
}

AudioAds& AudioAds::Current() {
  return ServiceSlot<AudioAds>::Get([] { return MakeConfigured<LocalAudioAds>("audioads"); });
}

void AudioAds::Install(std::unique_ptr<AudioAds> service) { ServiceSlot<AudioAds>::Install(std::move(service)); }

}  // namespace services
