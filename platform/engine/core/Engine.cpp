/*
 * Runs the game one frame at a time and owns the parts a frame needs: clock, scenes, physics,
 * routines, resources and stores. Step fixes the order of work in a frame. Activation code calls
 * Awake and OnEnable and queues Start; when Start is called the behaviour joins the update lists,
 * and destruction requests wait until late in the frame. App callbacks may change the scene while
 * it is being walked, so lists are copied, moved out or walked by index, and held objects are
 * checked again after a call.
 */
#include "engine/core/Engine.h"

#include <cmath>
#include <ctime>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/ResourceCache.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SealedStore.h"
#include "engine/util/Random.h"

namespace engine {

namespace {

Engine* g_current = nullptr;

// Runs an app callback; an exception is logged as the engine does and the frame goes on.
template <class F>
void Guarded(const Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of " + (c ? c->typeName() + " on '" + c->gameObject()->name() + "'" : "?") +
               " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " of " + (c ? c->typeName() : "?") + " failed");
  }
}

int64_t MachineNowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// ---- BehaviourList ----

void BehaviourList::Add(Behaviour* b, int& slot, bool active) {
  // The slot lives in the behaviour; zero or more means it is already listed, so adding twice does
  // nothing.
  if (slot >= 0) return;
  slot = static_cast<int>(items_.size());
  items_.push_back(b);
  active_.push_back(active ? 1 : 0);
  // Its address is kept so Compact can rewrite it; the behaviour must therefore leave the list
  // before it is freed.
  slots_.push_back(&slot);
}

void BehaviourList::Remove(int& slot) {
  if (slot < 0 || slot >= static_cast<int>(items_.size())) return;
  // Leaves a hole instead of shifting, so other slots and a running loop's index stay right.
  items_[slot] = nullptr;
  active_[slot] = 0;
  slots_[slot] = nullptr;
  slot = -1;
  ++holes_;
  // Compacts when holes pass 16 and make up over half: 17 holes among 33 entries do, 17 among 34
  // don't. It is held back during a walk, which would lose its place.
  if (iterating_ == 0 && holes_ > 16 && holes_ * 2 > items_.size()) Compact();
}

void BehaviourList::ReportCallbackFailure(Behaviour* b) {
  std::string who =
      b ? b->typeName() + " on '" + (b->gameObject() ? b->gameObject()->name() : std::string()) + "'" : "?";
  try {
    // Rethrows the exception being handled, to reach its type; call it only from inside a catch
    // block, or the program terminates.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of " + who + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " of " + who + " failed");
  }
}

void BehaviourList::Compact() {
  size_t w = 0;
  for (size_t r = 0; r < items_.size(); ++r) {
    if (!items_[r]) continue;
    // Moves live entries down in order, w never passing r: [A, hole, B] becomes [A, B] and B's
    // slot goes from 2 to 1.
    items_[w] = items_[r];
    active_[w] = active_[r];
    slots_[w] = slots_[r];
    *slots_[w] = static_cast<int>(w);
    ++w;
  }
  items_.resize(w);
  active_.resize(w);
  slots_.resize(w);
  holes_ = 0;
}

// ---- Engine ----

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  update_.what = "Update";
  lateUpdate_.what = "LateUpdate";
  fixedUpdate_.what = "FixedUpdate";
  if (g_current) Log::Error("a second engine was started while one is running");
  g_current = this;
  if (options_.realtime)
    clock_ = std::make_unique<WallClock>(options_.frameDuration, options_.idleUntil);
  else
    clock_ = std::make_unique<VirtualClock>(options_.frameDuration);
  // The machine's clock is read here at most once; from then on, time of day moves with
  // realtimeSinceStartup.
  epochMillis_ = options_.epochMillis >= 0 ? options_.epochMillis : MachineNowMillis();
  physics_ = std::make_unique<PhysicsWorld>();
  resources_ = std::make_unique<ResourceCache>();
  for (const auto& dir : options_.assetOverlays) resources_->store().AddOverlay(dir);
  routines_ = std::make_unique<RoutineScheduler>();
  random_ = std::make_unique<Random>(options_.randomSeed);
  scenes_ = std::make_unique<SceneManager>(*this);
  Log::SetTimeSource([this] { return time_.realtimeSinceStartup; });
  scenes_->LoadBuildList();
}

Engine::~Engine() {
  Shutdown();
  // Per-process state goes in the reverse order of its creation.
  for (auto it = staticOrder_.rbegin(); it != staticOrder_.rend(); ++it) statics_.erase(*it);
  statics_.clear();
  invokes_.clear();
  pendingStarts_.clear();
  pendingDestroys_.clear();
  delayedDestroys_.clear();
  // Scenes go before routines_, because ~Behaviour may still call StopAll on the scheduler.
  scenes_.reset();
  resources_.reset();
  routines_.reset();
  prefs_.reset();
  sealed_.reset();
  physics_.reset();
  // The time source holds this pointer, so it must not outlive the engine.
  Log::SetTimeSource(nullptr);
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
  if (!g_current) {
    Log::Error("no engine is running");
    std::terminate();
  }
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

bool Engine::LoadFirstScene() {
  const auto& list = scenes_->buildList();
  if (list.empty()) {
    Log::Error("the build list names no scene");
    return false;
  }
  return scenes_->LoadSceneNow(list.front());
}

KeyValueStore& Engine::prefs() {
  if (!prefs_) prefs_ = std::make_unique<PrefsStore>(options_.dataDir / "prefs.db");
  return *prefs_;
}

KeyValueStore& Engine::sealedPrefs() {
  if (!sealed_)
    sealed_ = std::make_unique<SealedStore>(options_.dataDir / "sealed.db", options_.dataDir / "sealed.key");
  return *sealed_;
}

int64_t Engine::DeviceUtcMillis() const {
  // Rounded to whole milliseconds: with an epoch of 1000, 2.5 s elapsed and an offset of 300, the
  // result is 3800. Time scale has no effect, since realtime is unscaled.
  return epochMillis_ + static_cast<int64_t>(std::llround(time_.realtimeSinceStartup * 1000.0)) + deviceOffsetMs_;
}

int64_t Engine::ImmuneUtcMillis() const {
  return epochMillis_ + static_cast<int64_t>(std::llround(time_.realtimeSinceStartup * 1000.0));
}

// ---- The frame ----

void Engine::Step() {
  AdvanceTime();
  routines_->SetClock(time_.frameCount, time_.time, time_.realtimeSinceStartup);
  DrainMainThreadQueue();
  RunHooks(FramePhase::FrameStart);
  // Ahead of fixed steps and Update, since CallStart is what enters a behaviour in those lists.
  RunPendingStarts();
  RunFixedSteps();
  update_.ForEachActive([](Behaviour* b) { b->Update(); });
  routines_->ResumeFrameWaits(time_.frameCount, time_.time, time_.realtimeSinceStartup);
  RunInvokes();
  RunHooks(FramePhase::AfterUpdate);
  lateUpdate_.ForEachActive([](Behaviour* b) { b->LateUpdate(); });
  routines_->ResumeEndOfFrame();
  // Objects passed to DestroyLater earlier in the frame wait until here, after the update
  // callbacks and routines that may still use them.
  RunDeferredDestroys();
  scenes_->ProcessPendingLoad();
  RunHooks(FramePhase::FrameEnd);
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
  // The margin absorbs rounding: ten steps of 0.1 from zero add up to just under 1.0 and would
  // otherwise cost an eleventh frame.
  double target = time_.realtimeSinceStartup + seconds - 1e-9;
  while (time_.realtimeSinceStartup < target) Step();
}

bool Engine::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    Step();
  }
  return predicate();
}

void Engine::AdvanceTime() {
  double d = clock_->NextFrameDuration();
  // Written as !(d >= 0.0) so that NaN, which fails that comparison, also becomes 0.
  if (!(d >= 0.0) || !std::isfinite(d)) d = 0.0;
  ++time_.frameCount;
  time_.unscaledDeltaTime = d;
  time_.unscaledTime += d;
  time_.realtimeSinceStartup += d;
  // Only game time is clamped and scaled: for d 0.5, a maximum of 0.1 and a scale of 2, deltaTime
  // is 0.2 while unscaled time moves 0.5.
  double clamped = std::min(d, time_.maximumDeltaTime);
  time_.deltaTime = clamped * time_.timeScale;
  // A running average seeded by the first frame. With a factor of 0.2, going from 0.02 to a frame
  // of 0.03 gives 0.022.
  time_.smoothDeltaTime =
      time_.frameCount == 1 ? time_.deltaTime
                            : time_.smoothDeltaTime + (time_.deltaTime - time_.smoothDeltaTime) * TimeState::kSmoothing;
  time_.time += time_.deltaTime;
  fixedAccumulator_ += time_.deltaTime;
}

void Engine::DrainMainThreadQueue() {
  {
    // Held only for the swap, so work may call Post without deadlock; what it posts runs next
    // frame.
    std::lock_guard lock(queueMutex_);
    draining_.swap(queue_);
  }
  for (auto& work : draining_) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error(std::string("posted work failed: ") + e.what());
    }
  }
  draining_.clear();
}

void Engine::Post(std::function<void()> work) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(work));
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  int token = nextHookToken_++;
  hooks_.push_back({token, phase, std::make_shared<std::function<void()>>(std::move(hook))});
  return token;
}

void Engine::RemoveFrameHook(int token) {
  // Emptied, not erased, because RunHooks may be walking the list by index.
  for (auto& h : hooks_)
    if (h.token == token) h.fn.reset();
  if (runningHooks_ == 0) std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void Engine::RunHooks(FramePhase phase) {
  // By index, without copying the list each frame: hooks added while running wait for the next
  // frame, removed ones are skipped and dropped afterwards.
  ++runningHooks_;
  const size_t n = hooks_.size();
  for (size_t i = 0; i < n; ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
    std::shared_ptr<std::function<void()>> fn = hooks_[i].fn;  // kept alive while it runs
    try {
      (*fn)();
    } catch (const std::exception& e) {
      Log::Error(std::string("frame hook failed: ") + e.what());
    }
  }
  if (--runningHooks_ == 0) std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void Engine::RunPendingStarts() {
  // Components woken by another's Start get theirs in the same pass.
  for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
    // Moved out, because Start may wake others and grow the queue. The limit of 64 rounds ends a
    // chain that keeps waking more; the rest wait for the next frame.
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : batch) {
      Behaviour* b = ref.get();
      if (!b) continue;
      // Cleared even when Start is skipped, so a behaviour disabled meanwhile is queued again by
      // its next enable.
      b->startQueued_ = false;
      if (b->startCalled_ || b->IsDestroyRequested() || !b->activeEnabled_) continue;
      CallStart(b);
    }
  }
}

void Engine::CallStart(Behaviour* b) {
  // Set before the call, so a disable and enable inside Start does not queue a second one.
  b->startCalled_ = true;
  uint32_t cb = b->typeInfo() ? b->typeInfo()->callbacks : (kCallUpdate | kCallLateUpdate | kCallFixedUpdate);
  if (cb & kCallUpdate) update_.Add(b, b->updateSlot_, b->activeEnabled_);
  if (cb & kCallLateUpdate) lateUpdate_.Add(b, b->lateUpdateSlot_, b->activeEnabled_);
  if (cb & kCallFixedUpdate) fixedUpdate_.Add(b, b->fixedUpdateSlot_, b->activeEnabled_);
  Guarded(b, "Start", [b] { b->Start(); });
}

void Engine::RunFixedSteps() {
  constexpr int kLimit = TimeState::kMaxFixedStepsPerFrame;
  int steps = 0;
  // With a step of 0.02, a backlog of 0.05 runs two steps, limit permitting, and keeps 0.01 for
  // the next frame. The 1e-9 stops rounding from delaying a step that is due.
  while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0 && steps < kLimit) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    fixedUpdate_.ForEachActive([](Behaviour* b) { b->FixedUpdate(); });
    physics_->SimulateTriggers();
    RunHooks(FramePhase::FixedStep);
    time_.inFixedStep = false;
    ++steps;
  }
  // A long frame does not pile up fixed steps; a frame that needed exactly the limit keeps its
  // remainder like any other.
  if (steps == kLimit && fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime) fixedAccumulator_ = 0;
}

// ---- Invoke by name ----

void Engine::AddInvoke(Behaviour* host, std::string method, double delay, double repeat) {
  const TypeInfo* type = host->typeInfo();
  if (!type || !type->FindMethod(method)) {
    Log::Error("Trying to Invoke method: " + host->typeName() + "." + method + " couldn't be called.");
    return;
  }
  // Due in game time, so a delayed call waits while timeScale is 0; a negative delay counts as 0.
  invokes_.push_back({Ref<Behaviour>(host), std::move(method), time_.time + std::max(0.0, delay), repeat, false});
}

void Engine::CancelInvokes(Behaviour* host, const std::string* method) {
  // Only marked here, since an invoked method may cancel while RunInvokes walks the list; a null
  // method matches all of the host's entries.
  for (auto& inv : invokes_)
    if (inv.host.get() == host && (!method || inv.method == *method)) inv.cancelled = true;
}

bool Engine::IsInvoking(const Behaviour* host, const std::string& method) const {
  for (const auto& inv : invokes_)
    if (!inv.cancelled && inv.host.get() == host && inv.method == method) return true;
  return false;
}

void Engine::RunInvokes() {
  if (invokes_.empty()) return;
  // NOLINTNEXTLINE(modernize-loop-convert): an Invoke may add to the list while it runs
  for (size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].cancelled || !invokes_[i].host) continue;
    if (time_.time + 1e-9 < invokes_[i].due) continue;
    Behaviour* host = invokes_[i].host.get();
    // Copied, because the call may add entries and reallocate the list.
    std::string method = invokes_[i].method;
    // The next due time counts from the last one, not from now, so there is no drift: due 1.0,
    // repeat 0.5, run at 1.02 gives 1.5. Each entry runs at most once per pass.
    if (invokes_[i].repeat > 0)
      invokes_[i].due += invokes_[i].repeat;
    else
      invokes_[i].cancelled = true;
    const TypeInfo* type = host->typeInfo();
    if (const MethodInfo* m = type ? type->FindMethod(method) : nullptr)
      InvokeMethod(host, *type, *m, Value(), nullptr);
  }
  std::erase_if(invokes_, [](const Invocation& inv) { return inv.cancelled || !inv.host; });
}

// ---- Activation ----

void Engine::OnComponentAdded(Component* c) {
  GameObject* go = c->gameObject();
  if (!go->activeInHierarchy_ || c->IsDestroyRequested()) return;
  c->awakeCalled_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    Guarded(b, "Awake", [b] { b->Awake(); });
    // All tested again, since Awake may have disabled, destroyed or already enabled the behaviour.
    if (b->enabled_ && go->activeInHierarchy_ && !b->activeEnabled_ && !b->IsDestroyRequested()) EnableBehaviour(b);
  }
}

void Engine::RefreshActivation(GameObject* go) {
  // A root counts as active only once it belongs to a scene.
  bool parentActive = go->parent_ ? go->parent_->activeInHierarchy_ : go->scene_ != nullptr;
  Activate(go, parentActive);
}

void Engine::Activate(GameObject* go, bool parentActive) {
  bool want = parentActive && go->activeSelf_ && !go->IsDestroyRequested();
  if (want != go->activeInHierarchy_) {
    // Set before the callbacks, so components they add are woken by OnComponentAdded, not missed
    // by the copy below.
    go->activeInHierarchy_ = want;
    std::vector<Ref<Component>> comps;
    comps.reserve(go->components_.size());
    for (auto& c : go->components_) comps.emplace_back(c.get());
    if (want) {
      go->everActivated_ = true;
      for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || !go->activeInHierarchy_) continue;
        if (!c->awakeCalled_) {
          c->awakeCalled_ = true;
          if (auto* b = dynamic_cast<Behaviour*>(c)) Guarded(b, "Awake", [b] { b->Awake(); });
        }
        if (auto* b = dynamic_cast<Behaviour*>(ref.get()))
          if (b->enabled_ && !b->activeEnabled_ && go->activeInHierarchy_ && !b->IsDestroyRequested())
            EnableBehaviour(b);
      }
    } else {
      for (auto& ref : comps) {
        auto* b = dynamic_cast<Behaviour*>(ref.get());
        if (!b) continue;
        if (b->activeEnabled_) DisableBehaviour(b);
        // Done for disabled behaviours too: routines survive a disable but not the object's
        // deactivation.
        routines_->StopAll(b);
      }
    }
  }
  // Children follow; a child's own flag still decides for it.
  std::vector<Ref<GameObject>> kids;
  // Reached even when go itself did not change. The loop reads go's current flag, as callbacks may
  // have flipped it, and skips children moved elsewhere.
  kids.reserve(go->children_.size());
  for (auto& k : go->children_) kids.emplace_back(k.get());
  for (auto& k : kids)
    if (GameObject* child = k.get(); child && child->parent_ == go) Activate(child, go->activeInHierarchy_);
}

void Engine::RefreshBehaviour(Behaviour* b) {
  GameObject* go = b->gameObject();
  // Before Awake nothing is reported; Activate or OnComponentAdded reads enabled_ later.
  if (!go || !go->activeInHierarchy_ || !b->awakeCalled_) return;
  if (b->enabled_ && !b->activeEnabled_ && !b->IsDestroyRequested())
    EnableBehaviour(b);
  else if (!b->enabled_ && b->activeEnabled_)
    DisableBehaviour(b);
}

void Engine::MirrorActive(Behaviour* b) {
  update_.SetActive(b->updateSlot_, b->activeEnabled_);
  lateUpdate_.SetActive(b->lateUpdateSlot_, b->activeEnabled_);
  fixedUpdate_.SetActive(b->fixedUpdateSlot_, b->activeEnabled_);
}

void Engine::EnableBehaviour(Behaviour* b) {
  b->activeEnabled_ = true;
  MirrorActive(b);
  Guarded(b, "OnEnable", [b] { b->OnEnable(); });
  // OnEnable may have disabled it again, so activeEnabled_ is tested; the other two flags keep
  // Start to one queue entry and one call.
  if (!b->startCalled_ && !b->startQueued_ && b->activeEnabled_) {
    b->startQueued_ = true;
    pendingStarts_.emplace_back(b);
  }
}

void Engine::DisableBehaviour(Behaviour* b) {
  b->activeEnabled_ = false;
  MirrorActive(b);
  Guarded(b, "OnDisable", [b] { b->OnDisable(); });
}

// ---- Destruction ----

void Engine::MarkDestroyRequested(GameObject* go) {
  // The whole tree is marked at once, so EnableBehaviour's callers refuse its behaviours from now
  // on.
  go->destroyRequested_ = true;
  for (auto& c : go->components_) c->destroyRequested_ = true;
  for (auto& k : go->children_) MarkDestroyRequested(k.get());
}

void Engine::DestroyLater(Object* obj, double delaySeconds) {
  if (!obj || obj->destroyRequested_) return;
  if (dynamic_cast<Transform*>(obj)) {
    Log::Error("Destroying the transform component is not permitted; destroy the game object instead.");
    return;
  }
  // The object is not marked yet, so until then it acts as usual and can still be destroyed
  // sooner.
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Ref<Object>(obj), time_.time + delaySeconds});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(obj))
    MarkDestroyRequested(go);
  else
    obj->destroyRequested_ = true;
  pendingDestroys_.emplace_back(obj);
}

void Engine::RunDeferredDestroys() {
  if (!delayedDestroys_.empty()) {
    // Moved out, because entries not yet due are pushed back while looping; due ones join
    // pendingDestroys_ and go in this same pass.
    auto delayed = std::move(delayedDestroys_);
    delayedDestroys_.clear();
    for (auto& d : delayed) {
      if (!d.target) continue;
      if (time_.time + 1e-9 >= d.due)
        DestroyLater(d.target.get(), 0);
      else
        delayedDestroys_.push_back(std::move(d));
    }
  }
  for (int round = 0; round < 64 && !pendingDestroys_.empty(); ++round) {
    auto batch = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& ref : batch) {
      Object* obj = ref.get();
      if (!obj) continue;
      if (auto* go = dynamic_cast<GameObject*>(obj))
        DestroyNow(go);
      else if (auto* c = dynamic_cast<Component*>(obj))
        DestroyNow(c);
    }
  }
}

void Engine::Unschedule(Behaviour* b) {
  // The lists hold raw pointers to the behaviour and its slots, so this must come before it is
  // freed.
  update_.Remove(b->updateSlot_);
  lateUpdate_.Remove(b->lateUpdateSlot_);
  fixedUpdate_.Remove(b->fixedUpdateSlot_);
}

void Engine::DestroyTree(GameObject* go) {
  // Everything below says goodbye before anything is freed.
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components_) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    auto* b = dynamic_cast<Behaviour*>(ref.get());
    if (!b) continue;
    routines_->StopAll(b);
    if (b->awakeCalled_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
    if (ref) Unschedule(b);
  }
  // Children come after their parent's own components, and are copied first because OnDestroy may
  // change the tree.
  std::vector<Ref<GameObject>> kids;
  for (auto& k : go->children_) kids.emplace_back(k.get());
  for (auto& k : kids)
    if (k) DestroyTree(k.get());
}

void Engine::DestroyNow(GameObject* go) {
  if (!go) return;
  Ref<GameObject> keep(go);
  MarkDestroyRequested(go);
  // Deactivate first: OnDisable for everything that was enabled, routines stopped.
  if (go->activeInHierarchy_) Activate(go, false);
  if (!keep) return;
  DestroyTree(go);
  if (!keep) return;
  auto owned = go->Detach();
  owned.reset();
}

void Engine::DestroyNow(Component* c) {
  if (!c || dynamic_cast<Transform*>(c)) return;
  Ref<Component> keep(c);
  c->destroyRequested_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->activeEnabled_) DisableBehaviour(b);
    routines_->StopAll(b);
    if (keep && b->awakeCalled_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
    if (keep) Unschedule(b);
  }
  if (!keep) return;
  GameObject* go = c->gameObject();
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      // Kept alive until after the erase, so the destructor runs with the component already off
      // the list.
      auto owned = std::move(*it);
      list.erase(it);
      break;
    }
}

// ---- Application ----

void Engine::RequestQuit() {
  if (!quitRequested_) Log::Info("Application quit requested");
  quitRequested_ = true;
}

void Engine::ForEachBehaviour(const std::function<void(Behaviour*)>& f) {
  // Collected first and held by Ref, so a callback may destroy others; inactive ones are included,
  // and callers filter.
  std::vector<Ref<Behaviour>> all;
  std::function<void(GameObject*)> visit = [&](GameObject* go) {
    for (auto& c : go->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) all.emplace_back(b);
    for (auto& k : go->children_) visit(k.get());
  };
  for (Scene* s : scenes_->AllScenes())
    for (GameObject* root : s->GetRootGameObjects()) visit(root);
  for (auto& ref : all)
    if (ref) f(ref.get());
}

void Engine::SetApplicationPaused(bool paused) {
  ForEachBehaviour([paused](Behaviour* b) {
    if (b->activeEnabled_) Guarded(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
  });
}

void Engine::SetApplicationFocused(bool focused) {
  ForEachBehaviour([focused](Behaviour* b) {
    if (b->activeEnabled_) Guarded(b, "OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
  });
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  ForEachBehaviour([](Behaviour* b) {
    if (b->activeEnabled_) Guarded(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
  });
  // Unloaded before the save, so values written while scenes go down are kept.
  scenes_->UnloadAll();
  // The stores are saved when the application quits, as the engine does.
  if (prefs_) prefs_->Save();
  if (sealed_) sealed_->Save();
}

}  // namespace engine
