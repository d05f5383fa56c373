#pragma once
// Hands an ad network's event to the main thread. The network may raise its events on any
// thread; the listener made here only copies the event's arguments into a closure posted to
// the engine's main-thread queue, which runs it at the start of a later frame, in posting
// order. Every event goes this way, also one raised on the main thread, so handlers run in the
// order the events were raised. A handler whose component is gone by then does nothing.
//
// Make the listener on the main thread (it captures the running engine and a handle to the
// component).

#include <type_traits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace Zentor {

template <class Target, class Handler>
auto HandOverToMainThread(Target* target, Handler handler) {
  engine::Engine* engine = &engine::Engine::Current();
  engine::Ref<Target> self(target);
  return [engine, self, handler](const auto&... args) {
    engine->Post([self, handler, ... copies = std::decay_t<decltype(args)>(args)]() {
      if (Target* t = self.get()) handler(*t, copies...);
    });
  };
}

}  // namespace Zentor
