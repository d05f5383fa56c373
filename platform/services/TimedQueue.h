#pragma once
// Steps a stand-in has promised for later, by the time they are due: what is due is taken out
// in time order, and steps due at the same time in the order they were put in.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace services {

template <class Step>
class TimedQueue {
 public:
  void Push(double at, Step step) { pending_.push_back({at, next_++, std::move(step)}); }
  bool empty() const { return pending_.empty(); }

  // The steps due by `now` (within a nanosecond), taken out.
  std::vector<Step> TakeDue(double now) {
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->at <= now + 1e-9) {
        due.push_back(std::move(*it));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
    std::vector<Step> steps;
    steps.reserve(due.size());
    for (auto& p : due) steps.push_back(std::move(p.step));
    return steps;
  }

 private:
  struct Pending {
    double at = 0;
    uint64_t seq = 0;
    Step step;
  };
  std::vector<Pending> pending_;
  uint64_t next_ = 0;
};

}  // namespace services
