#pragma once
// The engine's frame time, as app code reads it: Time::deltaTime(), Time::time(), ...
//
// A frame's duration counts toward game time clamped to maximumDeltaTime (1/3 s) and scaled
// by timeScale. Fixed steps of fixedDeltaTime (0.02 s) of game time run as many as the
// accumulated game time asks, at most kMaxFixedStepsPerFrame a frame; a frame that would need
// more drops what is left over, so that a long frame does not pile up steps. Inside a fixed
// step deltaTime is fixedDeltaTime. The fixed step is at least 0.0001 s and the maximum frame
// time never below it, as the engine keeps its time settings.
//
// smoothDeltaTime is the scaled frame time averaged over recent frames: an exponential average
// that moves a fifth of the way to each new deltaTime (the first frame takes its deltaTime as
// it is), so frames of one constant length read exactly that length.

#include <cstdint>

namespace engine {

struct TimeState {
  static constexpr int kMaxFixedStepsPerFrame = 8;
  static constexpr double kMinFixedDeltaTime = 0.0001;

  uint64_t frameCount = 0;
  double time = 0.0;       // game time: sum of scaled frame durations
  double deltaTime = 0.0;  // scaled duration of this frame
  double smoothDeltaTime = 0.0;
  double unscaledTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double timeScale = 1.0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0.0;
  double maximumDeltaTime = 1.0 / 3.0;
  bool inFixedStep = false;

  static constexpr double kSmoothing = 0.2;  // the share of a new frame in smoothDeltaTime
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  // The scaled frame time averaged over recent frames (see above).
  static float smoothDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static double timeAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
  static float fixedDeltaTime();
  // Values that are not positive and finite are ignored.
  static void SetFixedDeltaTime(float step);
  static float fixedTime();
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  // True while the fixed steps run (FixedUpdate and the fixed-step hooks).
  static bool inFixedTimeStep();
};

}  // namespace engine
