#pragma once
// A sound source in the scene, as state: the volume, the mute and loop switches and whether it
// plays. Nothing is heard here; what the app sets is what tests and scripts read.

#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;

  // 0..1; values outside are clamped, values that are not finite ignored.
  float volume() const { return volume_; }
  void SetVolume(float value);
  bool isPlaying() const { return playing_ && !paused_; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();

  void Awake() override;

 private:
  float volume_ = 1.0f;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine
