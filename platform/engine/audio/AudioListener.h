#pragma once
// The scene's ears: a component whose presence matters (a scene without one hears nothing),
// and the process-wide listener volume and pause. Nothing is played here.

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  // 0..1; values outside are clamped.
  static float volume();
  static void SetVolume(float value);
  static bool pause();
  static void SetPause(bool value);
};

}  // namespace engine
