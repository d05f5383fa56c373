#pragma once
// The running engine: owns scenes, objects, time, routines, stores and per-process state.
// One engine runs at a time; Engine::Current() reaches it. Destroying it ends every object
// and every piece of static state, so a test can launch, quit and launch again in one process.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/FrameClock.h"
#include "engine/time/Time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class KeyValueStore;
class PhysicsWorld;
class Random;
class ResourceCache;
class RoutineScheduler;
class SceneManager;

// Points of the frame that platform pieces (input, physics, network pumps) plug into.
enum class FramePhase {
  FrameStart,   // after the main-thread queue: input and network pumps
  FixedStep,    // after each round of FixedUpdate: physics and carts
  AfterUpdate,  // after Update and the frame's routine waits
  FrameEnd,     // after deferred destroys and scene loads
};

struct EngineOptions {
  std::filesystem::path dataDir;      // where everything the app writes goes
  double frameDuration = 1.0 / 60.0;  // the virtual clock's frame
  bool realtime = false;              // pace frames to the wall clock
  uint32_t randomSeed = 0x4b495652;   // the engine generator's seed
  int64_t epochMillis = -1;           // device clock at start; -1: the machine's clock
  int localOffsetMinutes = 0;         // local time zone of the device clock
  std::function<void(std::chrono::steady_clock::time_point)> idleUntil;  // realtime pacing wait
  std::vector<std::filesystem::path> assetOverlays;                      // folders laid over the built-in assets
};

// The behaviours that get one per-frame callback, in the order they started. Whether each is
// active and enabled is mirrored in a flat array, so the frame's loop touches one byte and the
// object's vtable per behaviour.
class BehaviourList {
 public:
  void Add(Behaviour* b, int& slot, bool active);
  void Remove(int& slot);
  void SetActive(int slot, bool active) {
    if (slot >= 0 && slot < static_cast<int>(active_.size())) active_[slot] = active ? 1 : 0;
  }
  // Each active behaviour in order; `what` names the callback in failure reports.
  template <class F>
  void ForEachActive(F&& f);
  size_t size() const { return items_.size(); }
  const char* what = "callback";

 private:
  void ReportCallbackFailure(Behaviour* b);
  void Compact();
  std::vector<Behaviour*> items_;
  std::vector<uint8_t> active_;
  std::vector<int*> slots_;
  size_t holes_ = 0;
  int iterating_ = 0;
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // Loads the first scene of the build list (build index 0) at once, as the app's start does.
  bool LoadFirstScene();

  // ---- The frame ----
  void Step();
  void StepFrames(int frames);
  // Steps frames until at least `seconds` of real time have passed.
  void StepSeconds(double seconds);
  // Steps until the predicate holds or `maxFrames` frames have run; true when it held.
  bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 100000);

  const TimeState& time() const { return time_; }
  TimeState& mutableTime() { return time_; }
  FrameClock& clock() { return *clock_; }
  void SetClock(std::unique_ptr<FrameClock> clock) { clock_ = std::move(clock); }

  // ---- Subsystems ----
  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return *routines_; }
  Random& random() { return *random_; }
  ResourceCache& resources() { return *resources_; }
  PhysicsWorld& physics() { return *physics_; }
  KeyValueStore& prefs();
  KeyValueStore& sealedPrefs();
  const EngineOptions& options() const { return options_; }
  const std::filesystem::path& dataDir() const { return options_.dataDir; }

  // Device clock offset (the user changing the device's time), in milliseconds.
  void SetDeviceClockOffset(int64_t ms) { deviceOffsetMs_ = ms; }
  int64_t DeviceUtcMillis() const;
  int64_t ImmuneUtcMillis() const;
  int localOffsetMinutes() const { return options_.localOffsetMinutes; }

  // ---- Work from other threads: run at the start of the next frame, in posting order ----
  void Post(std::function<void()> work);

  // ---- Frame hooks for platform pieces ----
  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int token);

  // ---- Per-process state: created on first use, destroyed with the engine ----
  template <class T>
  T& Static() {
    auto key = std::type_index(typeid(T));
    auto it = statics_.find(key);
    if (it == statics_.end()) {
      auto holder = std::make_unique<StaticHolder<T>>();
      T* raw = &holder->value;
      staticOrder_.push_back(key);
      statics_.emplace(key, std::move(holder));
      return *raw;
    }
    return static_cast<StaticHolder<T>*>(it->second.get())->value;
  }
  template <class T>
  bool HasStatic() const {
    return statics_.count(std::type_index(typeid(T))) != 0;
  }

  // ---- Application ----
  void RequestQuit();
  bool quitRequested() const { return quitRequested_; }
  void SetApplicationPaused(bool paused);
  void SetApplicationFocused(bool focused);
  // Ends the run as the application quitting does: OnApplicationQuit, stores saved.
  void Shutdown();

  // ---- Object lifecycle (used by GameObject, Behaviour and the scene code) ----
  void DestroyLater(Object* obj, double delaySeconds);
  void DestroyNow(GameObject* go);
  void DestroyNow(Component* c);
  void OnComponentAdded(Component* c);       // runs Awake/OnEnable when active
  void RefreshActivation(GameObject* root);  // after SetActive or reparenting
  void RefreshBehaviour(Behaviour* b);       // after enabled changes
  void AddInvoke(Behaviour* host, std::string method, double delay, double repeat);
  void CancelInvokes(Behaviour* host, const std::string* method);
  bool IsInvoking(const Behaviour* host, const std::string& method) const;

  // Visits every behaviour of every loaded scene and the kept set, in hierarchy order.
  void ForEachBehaviour(const std::function<void(Behaviour*)>& f);

 private:
  struct StaticBase {
    virtual ~StaticBase() = default;
  };
  template <class T>
  struct StaticHolder : StaticBase {
    T value{};
  };
  struct Invocation {
    Ref<Behaviour> host;
    std::string method;
    double due = 0;
    double repeat = -1;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Ref<Object> target;
    double due = 0;
  };
  struct Hook {
    int token;
    FramePhase phase;
    std::shared_ptr<std::function<void()>> fn;  // null once removed while hooks run
  };

  void AdvanceTime();
  void DrainMainThreadQueue();
  void RunPendingStarts();
  void RunFixedSteps();
  void RunInvokes();
  void RunDeferredDestroys();
  void RunHooks(FramePhase phase);
  void CallStart(Behaviour* b);
  void Activate(GameObject* go, bool parentActive);
  void EnableBehaviour(Behaviour* b);
  void DisableBehaviour(Behaviour* b);
  void Unschedule(Behaviour* b);
  void MirrorActive(Behaviour* b);
  void DestroyTree(GameObject* go);
  static void MarkDestroyRequested(GameObject* go);

  EngineOptions options_;
  TimeState time_;
  std::unique_ptr<FrameClock> clock_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<ResourceCache> resources_;
  // Made first and freed last: every collider, in a scene or a loaded template, tells it when it goes.
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<KeyValueStore> prefs_;
  std::unique_ptr<KeyValueStore> sealed_;

  BehaviourList update_;
  BehaviourList lateUpdate_;
  BehaviourList fixedUpdate_;
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<Ref<Object>> pendingDestroys_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Invocation> invokes_;
  std::vector<Hook> hooks_;
  int nextHookToken_ = 1;
  int runningHooks_ = 0;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> draining_;

  std::unordered_map<std::type_index, std::unique_ptr<StaticBase>> statics_;
  std::vector<std::type_index> staticOrder_;

  int64_t deviceOffsetMs_ = 0;
  int64_t epochMillis_ = 0;
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

// The per-process slot of a static facade's state: engine::Static<MyState>().
template <class T>
T& Static() {
  return Engine::Current().template Static<T>();
}

template <class F>
void BehaviourList::ForEachActive(F&& f) {
  ++iterating_;
  // Items added while iterating are not visited this time; removed ones leave holes. The
  // exception guard sits outside the loop, so the loop itself stays tight: a callback that
  // throws is reported and the walk goes on with the next behaviour.
  const size_t n = items_.size();
  size_t i = 0;
  while (i < n) {
    try {
      for (; i < n; ++i)
        if (active_[i]) f(items_[i]);
    } catch (...) {
      ReportCallbackFailure(items_[i]);
      ++i;
    }
  }
  --iterating_;
  if (iterating_ == 0 && holes_ > 16 && holes_ * 4 > items_.size()) Compact();
}

}  // namespace engine
