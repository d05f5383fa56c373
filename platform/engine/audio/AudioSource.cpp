/*
 * Tracks playback with two flags, playing_ and paused_, and registers the fields and methods for
 * reflection. A source counts as playing only while the first is set and the second is not.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"

namespace engine {

void AudioSource::SetVolume(float value) {
  if (std::isfinite(value)) volume_ = Mathf::Clamp01(value);
}

void AudioSource::Play() {
  playing_ = true;
  paused_ = false;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
}

// Has no effect on a stopped source, so paused_ is never set without playing_; UnPause therefore
// cannot start a source.
void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

KIVRA_REGISTER_COMPONENT(AudioSource, engine::Behaviour) {
  type.Field("mute", &AudioSource::mute)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
      .Method("isPlaying", &AudioSource::isPlaying)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
