#pragma once
// One task of the priority queue: waiting (in the queue), then running, then finished.

#include <functional>
#include <optional>
#include <string>

#include "engine/routines/Routine.h"
#include "framework/tasks/TaskPriority.h"

namespace Zentor {

struct PQTask {
  TaskPriority priority = TaskPriority::Medium;
  std::string id;
  engine::Routine function;
  // The waiting limit left, in seconds; none: no limit (the task waits until nothing runs).
  std::optional<float> timeOut;
  std::function<void()> onStart;
  std::function<void()> onEnd;
  bool finished = false;
};

}  // namespace Zentor
