#pragma once
// The priority task queue on the framework object: routines queued under an id, a priority
// and a waiting limit. It starts waiting tasks one at a time, normally only when nothing runs,
// but beside running ones once a task's limit has expired; at most one start per frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "framework/tasks/PQTask.h"

namespace Zentor {

class PQ : public engine::Behaviour {
 public:
  static constexpr float kDefaultMaxWait = 5.0f;
  static constexpr float kStartDelay = 0.5f;

  // Queues a task; a maxWait of -1 or less means no limit. Ignored (silently) when a waiting
  // task has the id, or when there is neither a queue nor a framework object to put one on.
  static void AddTask(const std::string& id, engine::Routine function, TaskPriority priority = TaskPriority::Medium,
                      std::function<void()> onStart = nullptr, std::function<void()> onEnd = nullptr,
                      float maxWait = kDefaultMaxWait);
  // A waiting (not yet started) task has this id.
  static bool HasTask(const std::string& id);
  // Allows or stops the starting of tasks; running tasks go on.
  static void SetActive(bool active);

  static PQ* instance();

  bool active = true;
  int running = 0;
  const std::vector<std::shared_ptr<PQTask>>& tasks() const { return tasks_; }

  void Start() override;

 private:
  static PQ* QueueOrCreate();
  void Insert(std::shared_ptr<PQTask> task);
  engine::Routine Runner();
  void Walk();
  engine::Routine ExecuteTask(std::shared_ptr<PQTask> task);

  std::vector<std::shared_ptr<PQTask>> tasks_;
};

}  // namespace Zentor
