/*
 * Connects C++ coroutines to the scheduler. Each awaiter takes the RoutineState from the
 * suspending coroutine's promise and files a wait with the current engine's scheduler, which
 * resumes the routine later. A nested Routine is started by its own await_suspend, and its final
 * suspend passes control straight back to the waiting caller.
 */
#include "engine/routines/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/routines/AsyncOperation.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

namespace {
RoutineScheduler& Scheduler() { return Engine::Current().routines(); }
}  // namespace

void RoutinePtr::Release() {
  if (s_ && --s_->refs == 0) delete s_;
  s_ = nullptr;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

// The child's record is detached before anything else, so the scheduler no longer holds a handle
// to the frame destroyed below.
Routine::~Routine() {
  if (child_) {
    // The nested routine ends with the expression that awaited it (or with its caller's frame).
    Scheduler().EndNested(child_);
    child_ = nullptr;
  }
  if (handle_) handle_.destroy();
}

// Returning false resumes the caller at once, true leaves it suspended. A child that ends in its
// first step finds parentWaiting still false, so its FinalAwaiter does not resume the caller and
// this return value does.
bool Routine::await_suspend(RoutineHandle outer) {
  RoutineState* parent = outer.promise().state;
  Scheduler().StartNested(parent, handle_, child_);
  // Gone on at once when the nested routine ended inside its first step.
  if (!child_ || child_->Finished()) return false;
  if (parent->root->dead) return true;
  child_->parentWaiting = true;
  parent->wait = RoutineState::Wait::Child;
  return true;
}

void Routine::await_resume() {}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineHandle h) noexcept {
  RoutineState* s = h.promise().state;
  if (!s) return std::noop_coroutine();
  s->done = true;
  RoutineState* parent = s->parent;
  if (parent && s->parentWaiting && !parent->root->dead) {
    s->parentWaiting = false;
    parent->wait = RoutineState::Wait::None;
    // Returning the handle resumes the caller within the same scheduler step, without waiting for
    // a frame and without adding to the call stack.
    return parent->handle;
  }
  return std::noop_coroutine();
}

// Returning normally lets the coroutine go on to its final suspend, so the exception stops here:
// an awaiting caller continues as if the routine had ended by itself.
void RoutinePromise::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("routine " + (state && !state->name.empty() ? "'" + state->name + "' " : std::string()) +
             "ended by an exception: " + what);
}

bool Coroutine::await_suspend(RoutineHandle h) {
  RoutineState* s = h.promise().state;
  RoutinePtr target = state_;
  // The lambda holds its own RoutinePtr, which keeps the target's record alive for as long as the
  // condition is polled.
  Scheduler().WaitCondition(s, [target] { return target->Finished(); });
  return true;
}

bool NextFrame::await_suspend(RoutineHandle h) {
  Scheduler().WaitNextFrame(h.promise().state);
  return true;
}

bool EndOfFrame::await_suspend(RoutineHandle h) {
  Scheduler().WaitEndOfFrame(h.promise().state);
  return true;
}

bool WaitForSeconds::await_suspend(RoutineHandle h) {
  Scheduler().WaitSeconds(h.promise().state, seconds, false);
  return true;
}

bool WaitForSecondsRealtime::await_suspend(RoutineHandle h) {
  Scheduler().WaitSeconds(h.promise().state, seconds, true);
  return true;
}

bool WaitUntil::await_suspend(RoutineHandle h) {
  Scheduler().WaitCondition(h.promise().state, predicate);
  return true;
}

bool WaitWhile::await_suspend(RoutineHandle h) {
  auto p = predicate;
  Scheduler().WaitCondition(h.promise().state, [p] { return !p(); });
  return true;
}

// A null operation counts as finished, so awaiting it does not suspend.
bool WaitFor::await_ready() const { return !op || op->isDone(); }

bool WaitFor::await_suspend(RoutineHandle h) {
  Scheduler().WaitAsync(h.promise().state, op);
  return true;
}

}  // namespace engine
