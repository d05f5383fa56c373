/*
 * Starts routines, keeps the suspended ones in a list per kind of wait, and resumes them from
 * ResumeFrameWaits and ResumeEndOfFrame. Lists hold RoutinePtr references, so a record can outlive
 * its coroutine frame; entries that have finished or died are skipped when their list is next
 * walked. A nested chain shares one root, whose `executing` and `dead` flags govern the whole
 * chain. A frame is not destroyed during its own step: Kill only marks it, and Resume destroys it
 * afterwards.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/log/Log.h"
#include "engine/routines/AsyncOperation.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  // Frames still alive belong to behaviours that are gone by now; lists just drop them.
  nextFrame_.clear();
  endOfFrame_.clear();
  timed_.clear();
  conditions_.clear();
  scratch_.clear();
}

Coroutine RoutineScheduler::Start(Behaviour* host, Routine routine, std::string name) {
  RoutineHandle h = routine.Release();
  if (!h) return Coroutine();
  auto* s = new RoutineState();
  s->handle = h;
  s->ownsHandle = true;
  s->host = host;
  s->name = std::move(name);
  // Set before the first step, because the awaiters and the final suspend find the record through
  // the promise.
  h.promise().state = s;
  RoutinePtr ptr(s);
  if (host) {
    std::erase_if(host->routines_, [](const RoutinePtr& r) { return r->Finished(); });
    // Listed before the first step, so that StopAll or StopNamed called from within that step can
    // find the routine.
    host->routines_.push_back(ptr);
  }
  Resume(s);
  return Coroutine(ptr);
}

void RoutineScheduler::StartNested(RoutineState* parent, RoutineHandle child, RoutineState*& childOut) {
  auto* s = new RoutineState();
  ++s->refs;  // held by the awaiting expression until it ends
  s->handle = child;
  s->ownsHandle = false;
  s->host = parent->host;
  s->name = parent->name;
  s->parent = parent;
  s->root = parent->root;
  parent->child = s;
  child.promise().state = s;
  // Stored before the child runs, so the awaiting Routine can already release the record if its
  // frame goes away.
  childOut = s;
  // Runs inside its caller's step: the caller is executing, so its root is marked already.
  child.resume();
}

// Unlinks the record in both directions before dropping its reference. Wait lists may still hold
// it, so it is marked dead unless it is done, and its handle is cleared to keep Resume away from
// the frame.
void RoutineScheduler::EndNested(RoutineState* child) {
  if (child->parent && child->parent->child == child) child->parent->child = nullptr;
  child->parent = nullptr;
  if (!child->done) child->dead = true;
  child->handle = nullptr;  // the awaiting Routine destroys the frame itself
  // The frame about to be destroyed may itself await a routine, whose end comes after this
  // state is gone: it must not reach back to it.
  if (child->child && child->child->parent == child) child->child->parent = nullptr;
  if (--child->refs == 0) delete child;  // the reference taken in StartNested
}

void RoutineScheduler::Resume(RoutineState* s) {
  RoutineState* root = s->root;
  if (s->Finished() || root->dead || !s->handle) return;
  if (root->executing) {
    Log::Error("routine resumed while it is running");
    return;
  }
  // Cleared before the step, since the step itself records the next wait here.
  s->wait = RoutineState::Wait::None;
  root->executing = true;
  s->handle.resume();
  root->executing = false;
  // Covers both a root that ran to its end and one killed during the step, when Kill had to leave
  // the frame alone.
  if (root->dead || root->done) DestroyFrame(root);
}

void RoutineScheduler::DestroyFrame(RoutineState* root) {
  if (root->ownsHandle && root->handle) {
    RoutineHandle h = root->handle;
    // Cleared before destroy(), which runs the destructors of the frame's locals: if one of them
    // stops this routine again, the second call finds no handle and does nothing.
    root->handle = nullptr;
    if (!root->done) root->dead = true;
    h.destroy();
  }
}

// Stopping any routine of a nested chain stops the whole chain. The loop marks `s` and what it
// awaits, then a nested `s` hands over to its root, which marks everything from the top and owns
// the frame to destroy.
void RoutineScheduler::Kill(RoutineState* s) {
  for (RoutineState* r = s; r; r = r->child) r->dead = true;
  RoutineState* root = s->root;
  if (s != root) {
    Kill(root);
    return;
  }
  if (!root->executing) DestroyFrame(root);
}

void RoutineScheduler::Stop(RoutineState* state) {
  if (!state || state->Finished()) return;
  Kill(state);
}

void RoutineScheduler::StopAll(Behaviour* host) {
  // Taken out of the host first, so destructors that run during Kill cannot change the list being
  // walked, and the records stay referenced until the loop ends.
  auto list = std::move(host->routines_);
  host->routines_.clear();
  for (auto& r : list)
    if (!r->Finished()) Kill(r.get());
}

void RoutineScheduler::StopNamed(Behaviour* host, const std::string& name) {
  for (auto& r : host->routines_)
    if (!r->Finished() && r->name == name) Kill(r.get());
}

void RoutineScheduler::WaitNextFrame(RoutineState* s) {
  // A dead root is not queued, here and in the other waits. The awaiter still suspends, which
  // returns control to Resume, and that destroys the frame.
  if (s->root->dead) return;
  s->wait = RoutineState::Wait::NextFrame;
  s->frame = frame_;
  nextFrame_.emplace_back(s);
}

void RoutineScheduler::WaitEndOfFrame(RoutineState* s) {
  if (s->root->dead) return;
  s->wait = RoutineState::Wait::EndOfFrame;
  s->frame = frame_;
  endOfFrame_.emplace_back(s);
}

void RoutineScheduler::WaitSeconds(RoutineState* s, double seconds, bool realtime) {
  if (s->root->dead) return;
  s->wait = realtime ? RoutineState::Wait::RealSeconds : RoutineState::Wait::Seconds;
  s->frame = frame_;
  // With gameTime_ at 2.0, a wait of 0.5 ends at 2.5. Zero or negative seconds are due already,
  // but the frame stamp still holds them until a later frame.
  s->until = (realtime ? realTime_ : gameTime_) + seconds;
  timed_.emplace_back(s);
}

void RoutineScheduler::WaitCondition(RoutineState* s, std::function<bool()> predicate) {
  if (s->root->dead) return;
  s->wait = RoutineState::Wait::Until;
  s->frame = frame_;
  s->predicate = std::move(predicate);
  conditions_.emplace_back(s);
}

void RoutineScheduler::WaitAsync(RoutineState* s, std::shared_ptr<AsyncOperation> op) {
  if (s->root->dead) return;
  s->wait = RoutineState::Wait::Async;
  s->frame = frame_;
  s->op = std::move(op);
  // Shares the list with condition waits, as both are polled; `wait` tells them apart.
  conditions_.emplace_back(s);
}

void RoutineScheduler::ResumeFrameWaits(uint64_t frame, double gameTime, double realTime) {
  SetClock(frame, gameTime, realTime);

  // Next-frame waits that began in an earlier frame.
  scratch_.clear();
  // Swapping empties the member list before the walk, so waits begun by resumed routines are added
  // there and not to the vector being iterated. The other lists are walked the same way.
  scratch_.swap(nextFrame_);
  for (auto& p : scratch_) {
    RoutineState* s = p.get();
    if (s->Finished() || s->root->dead || s->wait != RoutineState::Wait::NextFrame) continue;
    // A wait stamped 10 is kept when this runs for frame 10 and resumes in frame 11.
    if (s->frame >= frame) {
      nextFrame_.push_back(std::move(p));
      continue;
    }
    Resume(s);
  }
  scratch_.clear();

  // Second waits that have elapsed (at least one frame after they began).
  scratch_.swap(timed_);
  for (auto& p : scratch_) {
    RoutineState* s = p.get();
    if (s->Finished() || s->root->dead ||
        (s->wait != RoutineState::Wait::Seconds && s->wait != RoutineState::Wait::RealSeconds))
      continue;
    double now = s->wait == RoutineState::Wait::RealSeconds ? realTime : gameTime;
    // Summed frame times drift by rounding; a wait within a microsecond of its end is over.
    if (s->frame >= frame || now + kTimeEpsilon < s->until) {
      timed_.push_back(std::move(p));
      continue;
    }
    Resume(s);
  }
  scratch_.clear();

  // Conditions and asynchronous operations, checked once a frame.
  scratch_.swap(conditions_);
  for (auto& p : scratch_) {
    RoutineState* s = p.get();
    if (s->Finished() || s->root->dead) continue;
    bool ready = false;
    if (s->wait == RoutineState::Wait::Async) {
      ready = !s->op || s->op->isDone();
      if (ready) s->op.reset();
    } else if (s->wait == RoutineState::Wait::Until) {
      try {
        ready = s->predicate ? s->predicate() : true;
      } catch (const std::exception& e) {
        Log::Error(std::string("routine wait condition failed: ") + e.what());
        // A throwing predicate ends the whole chain, not just the routine that waits on it.
        Kill(s);
        continue;
      }
      // Drops what the predicate captured, such as a reference to another routine's record, before
      // the routine goes on.
      if (ready) s->predicate = nullptr;
    } else {
      continue;
    }
    if (!ready) {
      conditions_.push_back(std::move(p));
      continue;
    }
    Resume(s);
  }
  scratch_.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
  scratch_.clear();
  // No frame stamp is compared here: a routine that waits for the end of frame again lands in the
  // emptied list and resumes at the next call.
  scratch_.swap(endOfFrame_);
  for (auto& p : scratch_) {
    RoutineState* s = p.get();
    if (s->Finished() || s->root->dead || s->wait != RoutineState::Wait::EndOfFrame) continue;
    Resume(s);
  }
  scratch_.clear();
}

// A caller awaiting a nested routine is in none of the lists, so a chain is counted through the
// routine that actually waits.
size_t RoutineScheduler::WaitingCount() const {
  auto live = [](const std::vector<RoutinePtr>& v) {
    return std::count_if(v.begin(), v.end(), [](const RoutinePtr& p) { return !p->Finished() && !p->root->dead; });
  };
  return live(nextFrame_) + live(endOfFrame_) + live(timed_) + live(conditions_);
}

}  // namespace engine
