/*
 * Keeps one volume and pause flag in a shared ListenerState, so the static accessors need no
 * listener instance.
 */
#include "engine/audio/AudioListener.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
struct ListenerState {
  float volume = 1.0f;
  bool pause = false;
};
}  // namespace

float AudioListener::volume() { return Static<ListenerState>().volume; }

void AudioListener::SetVolume(float value) {
  // NaN and infinities are dropped before the clamp, which leaves the previous volume in place.
  if (std::isfinite(value)) Static<ListenerState>().volume = Mathf::Clamp01(value);
}

bool AudioListener::pause() { return Static<ListenerState>().pause; }
void AudioListener::SetPause(bool value) { Static<ListenerState>().pause = value; }

KIVRA_REGISTER_COMPONENT(AudioListener, engine::Behaviour) {}

}  // namespace engine
