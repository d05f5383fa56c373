#pragma once
// Runs the engine's frames for the player: a number of frames, an amount of app time, or
// until something holds, while watching for the app quitting, the run's time limit and the
// scene the run stops at.

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace kivra {

class FrameDriver {
 public:
  enum class Stop {
    Done,      // ran what was asked, or the condition held
    TimedOut,  // the condition did not hold in time
    Quit,      // the app asked to quit
    Limit,     // the run's time limit was reached before what was asked was done
    Scene,     // the stop scene became the active one
  };

  explicit FrameDriver(engine::Engine& engine) : engine_(engine) {}

  // No frame starts once this much app time has passed since the start.
  void SetLimit(double seconds) { limit_ = seconds; }
  const std::optional<double>& limit() const { return limit_; }
  // The run stops as soon as this scene is active, before or after any frame.
  void SetStopScene(std::string name) { stopScene_ = std::move(name); }

  Stop RunFrames(long frames);
  Stop RunSeconds(double seconds);
  // Checks the condition before each frame; TimedOut once `timeout` seconds have passed.
  Stop RunUntil(const std::function<bool()>& condition, double timeout);

  // Quit or Scene when either holds now.
  std::optional<Stop> Check() const;
  // App time since the start.
  double now() const;

 private:
  // Runs one frame unless something stops the run first.
  std::optional<Stop> Step();

  engine::Engine& engine_;
  std::optional<double> limit_;
  std::optional<std::string> stopScene_;
};

}  // namespace kivra
