#pragma once
// Something that finishes later: a scene load, a web request, a bundle load.
// Routines wait for it with `co_await WaitFor(op)`; others poll isDone().

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const { return done_; }
  virtual float progress() const { return done_ ? 1.0f : progress_; }

  // Called once when the operation completes (at once if it already has).
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

  bool allowSceneActivation = true;

 protected:
  void SetProgress(float p) { progress_ = p; }
  void Complete();

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
