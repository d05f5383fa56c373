/*
 * Measures each frame from the clock reading in the previous call to the one in this call, so time
 * spent idling counts in the returned duration.
 */
#include "engine/time/FrameClock.h"

namespace engine {

WallClock::WallClock(double targetFrameDuration, std::function<void(std::chrono::steady_clock::time_point)> idleUntil)
    : target_(targetFrameDuration), idleUntil_(std::move(idleUntil)) {}

double WallClock::NextFrameDuration() {
  using clock = std::chrono::steady_clock;
  // With no earlier frame to measure from, the first call reports the target.
  if (!started_) {
    started_ = true;
    last_ = clock::now();
    return target_;
  }
  auto due = last_ + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(target_));
  if (idleUntil_ && clock::now() < due) idleUntil_(due);
  auto now = clock::now();
  double elapsed = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return elapsed;
}

}  // namespace engine
