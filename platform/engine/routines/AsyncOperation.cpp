/*
 * Runs completion callbacks once, in the order they were added.
 */
#include "engine/routines/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (!callback) return;
  if (done_) {
    callback(*this);
    return;
  }
  completed_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1.0f;
  // Moved out first, since a callback may call OnCompleted or destroy other callbacks' owners.
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& c : callbacks) c(*this);
}

}  // namespace engine
