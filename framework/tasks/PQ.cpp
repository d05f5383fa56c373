/*
 * AddTask files a task in a list kept sorted by priority, creating the queue component on demand.
 * Start launches the Runner coroutine, which calls Walk once a frame while `active` is set, and
 * Walk hands at most one task to ExecuteTask. ExecuteTask keeps the `running` count, which Walk
 * reads to decide whether a task may start without its limit having expired.
 */
#include "framework/tasks/PQ.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "framework/core/ZtApi.h"

namespace Zentor {

namespace {
struct PQState {
  engine::Ref<PQ> instance;
};
PQState& State() { return engine::Static<PQState>(); }
}  // namespace

PQ* PQ::instance() { return State().instance.get(); }

// Records the component at once, so tasks can be queued before its Start has run.
PQ* PQ::QueueOrCreate() {
  if (PQ* q = instance()) return q;
  ZtApi* framework = ZtApi::instance();
  if (!framework) return nullptr;
  PQ* q = framework->GetComponent<PQ>();
  if (!q) q = framework->gameObject()->AddComponent<PQ>();
  State().instance = engine::Ref<PQ>(q);
  return q;
}

void PQ::AddTask(const std::string& id, engine::Routine function, TaskPriority priority, std::function<void()> onStart,
                 std::function<void()> onEnd, float maxWait) {
  PQ* q = QueueOrCreate();
  if (!q || HasTask(id)) return;
  auto task = std::make_shared<PQTask>();
  task->priority = priority;
  task->id = id;
  task->function = std::move(function);
  // 0 or a value such as -0.5 is stored and counts as expired on the first Walk that reaches the
  // task.
  if (maxWait > -1.0f) task->timeOut = maxWait;  // NaN counts as no limit too
  task->onStart = std::move(onStart);
  task->onEnd = std::move(onEnd);
  q->Insert(std::move(task));
}

// Inserts before the first task with a larger priority value, so equal priorities keep their
// queueing order: a Medium added to High, Medium, Low lands just before Low.
void PQ::Insert(std::shared_ptr<PQTask> task) {
  auto later = std::find_if(tasks_.begin(), tasks_.end(), [&](const std::shared_ptr<PQTask>& t) {
    return static_cast<int>(t->priority) > static_cast<int>(task->priority);
  });
  tasks_.insert(later, std::move(task));
}

bool PQ::HasTask(const std::string& id) {
  PQ* q = instance();
  if (!q) return false;
  return std::any_of(q->tasks_.begin(), q->tasks_.end(), [&](const std::shared_ptr<PQTask>& t) { return t->id == id; });
}

void PQ::SetActive(bool active) {
  if (PQ* q = instance()) q->active = active;
  engine::Log::Info(std::string("tq: PQ active=") + (active ? "True" : "False"));
}

void PQ::Start() {
  if (!gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
  State().instance = engine::Ref<PQ>(this);
  StartCoroutine(Runner(), "Runner");
}

engine::Routine PQ::Runner() {
  co_await engine::WaitForSeconds(kStartDelay);
  while (true) {
    if (active) Walk();
    co_await engine::NextFrame{};
  }
}

// Limits count down only here, so they stand still while the queue is inactive, and tasks behind
// the one started lose no time that frame.
void PQ::Walk() {
  const float dt = engine::Time::unscaledDeltaTime();
  for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
    PQTask& t = **it;
    if (t.timeOut && *t.timeOut > 0) *t.timeOut -= dt;
    const bool expired = t.timeOut && *t.timeOut <= 0;
    if (expired || running == 0) {
      // Take ownership before erasing; the erase invalidates the iterator, hence the return below.
      std::shared_ptr<PQTask> task = std::move(*it);
      tasks_.erase(it);
      StartCoroutine(ExecuteTask(std::move(task)), "ExecuteTask");
      return;
    }
  }
}

engine::Routine PQ::ExecuteTask(std::shared_ptr<PQTask> task) {
  engine::Log::Info("tq: start ExecuteTask (" + task->id + ")");
  if (task->onStart) task->onStart();
  ++running;
  co_await task->function;
  engine::Log::Info("tq: end ExecuteTask (" + task->id + ")");
  task->finished = true;
  if (task->onEnd) task->onEnd();
  // Lowered after onEnd, so the task still counts as running during that callback.
  --running;
}

KIVRA_REGISTER_COMPONENT(PQ, engine::Behaviour) { type.Field("active", &PQ::active); }

}  // namespace Zentor
