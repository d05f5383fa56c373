#pragma once
// A multicast event of the mediation service. The service may raise it on any thread while
// the app subscribes and unsubscribes on the main thread, so the listener list is guarded;
// listeners run outside the lock, on the raising thread, as they were when the raise began.
// A listener that must touch app state hands its work to the main thread.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace services {

template <class... Args>
class MediationEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int Subscribe(Listener listener) {
    std::lock_guard lock(mutex_);
    const int token = nextToken_++;
    listeners_.push_back({token, std::make_shared<const Listener>(std::move(listener))});
    return token;
  }

  // Unknown tokens are ignored.
  void Unsubscribe(int token) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
  }

  size_t size() const {
    std::lock_guard lock(mutex_);
    return listeners_.size();
  }

  void Raise(Args... args) const {
    std::vector<std::shared_ptr<const Listener>> copy;
    {
      std::lock_guard lock(mutex_);
      copy.reserve(listeners_.size());
      for (const auto& e : listeners_) copy.push_back(e.fn);
    }
    for (const auto& fn : copy) (*fn)(args...);
  }

 private:
  struct Entry {
    int token;
    std::shared_ptr<const Listener> fn;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> listeners_;
  int nextToken_ = 1;
};

}  // namespace services
