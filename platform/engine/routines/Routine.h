#pragma once
// Stepwise routines: C++ coroutines that the engine resumes every frame or after a wait.
//
//   engine::Routine Blink() {
//     while (true) { co_await engine::WaitForSeconds(0.5f); Toggle(); }
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait, inside the call that starts it, and dies
// with its host behaviour (destroyed, or its object deactivated). `co_await` of another
// Routine runs it nested, to its end, and the caller goes on the moment it ends.
//
// Two rules for routines: take parameters by value (a reference dangles after the first wait),
// and never write a lambda whose captures have destructors inside a co_await expression (GCC 12
// destroys its closure twice); name it in a statement of its own first.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Behaviour;
class AsyncOperation;
class RoutineState;
class RoutineScheduler;
struct RoutinePromise;

using RoutineHandle = std::coroutine_handle<RoutinePromise>;

class Routine {
 public:
  using promise_type = RoutinePromise;

  Routine() = default;
  explicit Routine(RoutineHandle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  RoutineHandle Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }

  // Awaiting a routine from another runs it nested.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(RoutineHandle outer);
  void await_resume();

 private:
  RoutineHandle handle_;
  RoutineState* child_ = nullptr;
};

// The scheduler's record of one running routine.
class RoutineState {
 public:
  enum class Wait { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Child, Async };

  RoutineHandle handle;
  Behaviour* host = nullptr;
  std::string name;
  RoutineState* parent = nullptr;  // the routine that awaits this one nested
  RoutineState* root = this;       // the top-level routine of a nested chain
  RoutineState* child = nullptr;
  bool ownsHandle = false;  // top-level routines own their frame; nested ones belong to the caller
  bool done = false;
  bool dead = false;
  bool executing = false;
  bool parentWaiting = false;

  Wait wait = Wait::None;
  uint64_t frame = 0;  // the frame in which the wait began
  double until = 0.0;
  std::function<bool()> predicate;  // Until: resume when it returns true
  std::shared_ptr<AsyncOperation> op;

  // Non-atomic intrusive count: everything runs on the main thread.
  int refs = 0;

  bool Finished() const { return done || dead; }
};

// A shared reference to a routine record that keeps it alive while lists hold it.
class RoutinePtr {
 public:
  RoutinePtr() = default;
  explicit RoutinePtr(RoutineState* s) : s_(s) {
    if (s_) ++s_->refs;
  }
  RoutinePtr(const RoutinePtr& o) : s_(o.s_) {
    if (s_) ++s_->refs;
  }
  RoutinePtr(RoutinePtr&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
  RoutinePtr& operator=(RoutinePtr o) noexcept {
    std::swap(s_, o.s_);
    return *this;
  }
  ~RoutinePtr() { Release(); }
  RoutineState* get() const { return s_; }
  RoutineState* operator->() const { return s_; }
  explicit operator bool() const { return s_ != nullptr; }

 private:
  void Release();
  RoutineState* s_ = nullptr;
};

struct RoutinePromise {
  RoutineState* state = nullptr;

  Routine get_return_object() { return Routine(RoutineHandle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(RoutineHandle h) noexcept;
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

// A handle to a started routine, to stop it or wait for it.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(RoutinePtr state) : state_(std::move(state)) {}
  bool running() const { return state_ && !state_->Finished(); }
  RoutineState* state() const { return state_.get(); }
  explicit operator bool() const { return static_cast<bool>(state_); }

  // Awaiting a started routine waits until it has ended (checked once a frame).
  bool await_ready() const noexcept { return !running(); }
  bool await_suspend(RoutineHandle h);
  void await_resume() const noexcept {}

 private:
  RoutinePtr state_;
};

// ---- Waits ----

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(RoutineHandle h);
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(RoutineHandle h);
  void await_resume() const noexcept {}
};

// Seconds of game time: stalls while the time scale is 0. A wait of 0 or less lasts one frame.
struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(RoutineHandle h);
  void await_resume() const noexcept {}
};

// Seconds of real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(RoutineHandle h);
  void await_resume() const noexcept {}
};

// The predicate of a condition wait. GCC 12 destroys a lambda-expression's closure twice when the
// lambda is written inside a co_await expression and its captures have destructors (strings,
// shared pointers, handles): such a predicate is refused at compile time. Capture plain values
// or references, or name the lambda first:
//   auto done = [ref] { return !ref; };  co_await engine::WaitUntil(done);
template <class F>
concept SafeAwaitPredicate = std::is_invocable_r_v<bool, F&> &&
    (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>> ||
     std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>);

// Resumes once the condition holds, checked once a frame; goes straight on when it holds already.
struct WaitUntil {
  template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, WaitUntil>>>
  explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {
    static_assert(SafeAwaitPredicate<F>,
                  "a lambda with captures that have destructors must be named before co_await (see WaitUntil)");
  }
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  bool await_suspend(RoutineHandle h);
  void await_resume() const noexcept {}
};

struct WaitWhile {
  template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, WaitWhile>>>
  explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) {
    static_assert(SafeAwaitPredicate<F>,
                  "a lambda with captures that have destructors must be named before co_await (see WaitUntil)");
  }
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  bool await_suspend(RoutineHandle h);
  void await_resume() const noexcept {}
};

// Resumes once an asynchronous operation is done (scene loads, web requests, bundle loads).
struct WaitFor {
  explicit WaitFor(std::shared_ptr<AsyncOperation> o) : op(std::move(o)) {}
  std::shared_ptr<AsyncOperation> op;
  bool await_ready() const;
  bool await_suspend(RoutineHandle h);
  void await_resume() const noexcept {}
};

}  // namespace engine
