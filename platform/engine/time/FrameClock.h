#pragma once
// The clock the engine runs on. The virtual clock gives every frame the same duration and
// never waits; the wall clock measures real elapsed time and paces frames to a target rate.

#include <chrono>
#include <functional>

namespace engine {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Called at the start of each frame: how many seconds passed since the previous frame.
  virtual double NextFrameDuration() = 0;
  virtual bool realtime() const = 0;
};

class VirtualClock : public FrameClock {
 public:
  explicit VirtualClock(double frameDuration) : frameDuration_(frameDuration) {}
  double NextFrameDuration() override { return frameDuration_; }
  bool realtime() const override { return false; }
  void SetFrameDuration(double d) { frameDuration_ = d; }
  double frameDuration() const { return frameDuration_; }

 private:
  double frameDuration_;
};

class WallClock : public FrameClock {
 public:
  // `idleUntil` is given the moment the next frame is due and may block in an event wait
  // (network or posted work) until then; without it the clock only measures.
  WallClock(double targetFrameDuration, std::function<void(std::chrono::steady_clock::time_point)> idleUntil);
  double NextFrameDuration() override;
  bool realtime() const override { return true; }

 private:
  double target_;
  std::function<void(std::chrono::steady_clock::time_point)> idleUntil_;
  std::chrono::steady_clock::time_point last_;
  bool started_ = false;
};

}  // namespace engine
