#pragma once
// The engine's frame time, as app code reads it: Time::deltaTime(), Time::time(), ...

#include <cstdint>

namespace engine {

struct TimeState {
  uint64_t frameCount = 0;
  double time = 0.0;       // game time: sum of scaled frame durations
  double deltaTime = 0.0;  // scaled duration of this frame
  double unscaledTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double timeScale = 1.0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0.0;
  double maximumDeltaTime = 1.0 / 3.0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static double timeAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static float fixedTime();
};

}  // namespace engine
