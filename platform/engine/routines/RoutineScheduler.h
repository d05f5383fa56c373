#pragma once
// Keeps the routines that wait and resumes them at their points of the frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts a routine on a host: it runs at once up to its first wait.
  Coroutine Start(Behaviour* host, Routine routine, std::string name);

  // Stops one routine (with its nested ones); its frame is freed once it is not running.
  void Stop(RoutineState* state);
  // Stops every routine of a host, or those started under a name.
  void StopAll(Behaviour* host);
  void StopNamed(Behaviour* host, const std::string& name);

  // Frame points.
  void ResumeFrameWaits(uint64_t frame, double gameTime, double realTime);  // after Update
  void ResumeEndOfFrame();                                                  // after LateUpdate

  // Called by the waits.
  void WaitNextFrame(RoutineState* s);
  void WaitEndOfFrame(RoutineState* s);
  void WaitSeconds(RoutineState* s, double seconds, bool realtime);
  void WaitCondition(RoutineState* s, std::function<bool()> predicate);
  void WaitAsync(RoutineState* s, std::shared_ptr<AsyncOperation> op);
  void StartNested(RoutineState* parent, RoutineHandle child, RoutineState*& childOut);
  void EndNested(RoutineState* child);

  void SetClock(uint64_t frame, double gameTime, double realTime) {
    frame_ = frame;
    gameTime_ = gameTime;
    realTime_ = realTime;
  }

  // Number of routines currently waiting (for tests and diagnostics).
  size_t WaitingCount() const;

 private:
  void Resume(RoutineState* s);
  void Kill(RoutineState* s);
  void DestroyFrame(RoutineState* root);

  std::vector<RoutinePtr> nextFrame_;
  std::vector<RoutinePtr> endOfFrame_;
  std::vector<RoutinePtr> timed_;
  std::vector<RoutinePtr> conditions_;
  std::vector<RoutinePtr> scratch_;

  uint64_t frame_ = 0;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
};

}  // namespace engine
