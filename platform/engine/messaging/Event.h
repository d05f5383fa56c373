#pragma once
// Multicast callbacks raised by code. Subscribing returns a token; raising iterates a copy,
// so a listener may unsubscribe (or subscribe others) while it runs.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  int Subscribe(Listener listener) {
    int token = nextToken_++;
    listeners_.push_back({token, std::make_shared<Listener>(std::move(listener))});
    return token;
  }
  // Unsubscribing an unknown token does nothing.
  void Unsubscribe(int token) {
    std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
  }
  void Clear() { listeners_.clear(); }
  size_t size() const { return listeners_.size(); }
  bool empty() const { return listeners_.empty(); }

  void Raise(Args... args) const {
    if (listeners_.empty()) return;
    // The listeners as they were when the raise began, as the multicast delegates of the
    // engine's scripting runtime behave.
    auto copy = listeners_;
    for (const auto& e : copy) (*e.fn)(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Entry {
    int token;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> listeners_;
  int nextToken_ = 1;
};

}  // namespace engine
