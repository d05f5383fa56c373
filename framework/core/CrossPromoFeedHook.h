#pragma once
// How the framework starts the cross-promotion feed without depending on the library that
// holds it: that library registers its start function once, from a static initialiser next to
// the feed's class. The function is fixed program wiring (like the type registry), not state.

#include <functional>

namespace Zentor {

class CrossPromoFeedHook {
 public:
  // The feed's start: loads the feed once and reports the number of entries.
  using InitFunction = void (*)(std::function<void(int)> completed);

  CrossPromoFeedHook() = delete;

  static bool Register(InitFunction init);
  // Starts the feed; false when no feed is linked into the program.
  static bool InitCrossPromos(std::function<void(int)> completed);
};

}  // namespace Zentor
