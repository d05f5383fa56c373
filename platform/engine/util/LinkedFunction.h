#pragma once
// A function a higher library links in for a lower one to call: registered once from a static
// initialiser next to the code that provides it (fixed program wiring, like the type registry,
// not per-engine state). Tag names the slot, so each use has its own.

#include <atomic>

namespace engine {

template <class Tag, class Fn>
class LinkedFunction {
 public:
  LinkedFunction() = delete;

  // Registers fn and answers the one it replaces (tests put theirs in and back).
  static Fn Register(Fn fn) { return Slot().exchange(fn); }
  // The registered function, or none.
  static Fn Get() { return Slot().load(); }

 private:
  static std::atomic<Fn>& Slot() {
    static std::atomic<Fn> fn{nullptr};
    return fn;
  }
};

}  // namespace engine
