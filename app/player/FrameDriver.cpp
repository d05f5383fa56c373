/*
 * Advances the engine frame by frame until the request is met or something ends the run early. The
 * three Run methods share Step, which looks for a stop before and after each engine frame. Time is
 * read from the engine's clock, so durations count app time.
 */
#include "player/FrameDriver.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace kivra {

namespace {
// Frame times are sums of fractions; a hair's difference is not a frame.
constexpr double kSlack = 1e-9;
}  // namespace

double FrameDriver::now() const { return engine_.time().realtimeSinceStartup; }

// Quit is tested first and wins when the stop scene is active as well.
std::optional<FrameDriver::Stop> FrameDriver::Check() const {
  if (engine_.quitRequested()) return Stop::Quit;
  if (stopScene_) {
    engine::Scene* active = engine_.scenes().GetActiveScene();
    if (active && active->name() == *stopScene_) return Stop::Scene;
  }
  return std::nullopt;
}

std::optional<FrameDriver::Stop> FrameDriver::Step() {
  if (auto stop = Check()) return stop;
  // With a limit of 1 second, a clock that has summed up to 0.9999999999 counts as there, so no
  // extra frame runs.
  if (limit_ && now() >= *limit_ - kSlack) return Stop::Limit;
  engine_.Step();
  return Check();
}

FrameDriver::Stop FrameDriver::RunFrames(long frames) {
  for (long i = 0; i < frames; ++i)
    if (auto stop = Step()) return *stop;
  return Stop::Done;
}

FrameDriver::Stop FrameDriver::RunSeconds(double seconds) {
  const double target = now() + seconds;
  // Lets a request for 0 seconds still report a quit or the stop scene, although no frame runs.
  if (auto stop = Check()) return *stop;
  while (now() < target - kSlack)
    if (auto stop = Step()) return *stop;
  return Stop::Done;
}

FrameDriver::Stop FrameDriver::RunUntil(const std::function<bool()>& condition, double timeout) {
  const double deadline = now() + timeout;
  while (true) {
    if (auto stop = Check()) return *stop;
    // Tested before the deadline, so a condition that comes true on the last frame counts as met,
    // and a timeout of 0 still tests it once.
    if (condition()) return Stop::Done;
    if (now() >= deadline - kSlack) return Stop::TimedOut;
    if (auto stop = Step()) return *stop;
  }
}

}  // namespace kivra
