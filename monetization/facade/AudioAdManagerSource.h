#pragma once
// Where the public ad facade finds the audio-logo ad manager: the audio-ad part of the ad
// service registers one function, once, from a static initialiser next to its class (fixed
// program wiring, like the type registry). The function answers the running app's manager,
// making it on first use, or none when there is none (no API key). Without a registered
// function there is no manager either.

#include "monetization/facade/IAudioAdManager.h"

namespace ZT::Ads::API {

class AudioAdManagerSource {
 public:
  using Function = IAudioAdManager* (*)();

  AudioAdManagerSource() = delete;

  // Registers the source and answers the one it replaces (tests put theirs in and back).
  static Function Register(Function source);
  // The manager, or none.
  static IAudioAdManager* Manager();
};

}  // namespace ZT::Ads::API
