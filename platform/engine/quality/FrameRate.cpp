/*
 * Measures frame rate from unscaled frame durations gathered by a hook at the end of each frame.
 * Every readout goes through State, which installs the hook on first use, so the history starts
 * with the first question asked.
 */
#include "engine/quality/FrameRate.h"

#include <deque>

#include "engine/core/Engine.h"

namespace engine {

namespace {

constexpr double kWindowSeconds = 1.0;

// Watches the frames' durations from a frame-end hook, installed on the first reading.
struct FrameRateState {
  Engine* engine = nullptr;
  int hook = 0;
  std::deque<double> durations;
  double windowSum = 0;
  long long frames = 0;

  ~FrameRateState() {
    // The hook captures this, so it must not outlive the state.
    if (engine && hook) engine->RemoveFrameHook(hook);
  }

  void Watch() {
    if (hook) return;
    engine = &Engine::Current();
    hook = engine->AddFrameHook(FramePhase::FrameEnd, [this] { Add(engine->time().unscaledDeltaTime); });
  }

  void Add(double d) {
    ++frames;
    durations.push_back(d);
    windowSum += d;
    // Keep just enough frames to cover the window.
    while (durations.size() > 1 && windowSum - durations.front() >= kWindowSeconds) {
      // With frames of 0.25 s, the fifth brings the sum to 1.25; dropping the oldest leaves four
      // frames over 1.0 s, an average of 4.
      windowSum -= durations.front();
      durations.pop_front();
    }
  }
};

FrameRateState& State() {
  auto& s = Static<FrameRateState>();
  s.Watch();
  return s;
}

}  // namespace

double FrameRate::Current() {
  // Called only to start the watch; the rate itself comes from the engine's clock.
  State();
  const double d = Engine::Current().time().unscaledDeltaTime;
  return d > 0 ? 1.0 / d : 0.0;
}

double FrameRate::Average() {
  auto& s = State();
  if (s.durations.empty() || !(s.windowSum > 0)) return 0.0;
  return static_cast<double>(s.durations.size()) / s.windowSum;
}

long long FrameRate::watchedFrames() { return State().frames; }

}  // namespace engine
