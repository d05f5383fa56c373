#pragma once
// The two start-up flags that the analytics platform's dependency check writes from its own
// thread; the start-up routine polls them once a frame. Shared, so a late answer never writes
// into state that has gone.

#include <atomic>

namespace Zentor {

struct StartupSignals {
  std::atomic<bool> firebaseReady{false};
  std::atomic<bool> waitingForDependencies{false};
};

}  // namespace Zentor
