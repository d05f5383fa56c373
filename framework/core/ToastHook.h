#pragma once
// How code below the screens shows a toast without depending on the screens' library: the
// screens register their toast function once, from a static initialiser next to UIUtil. The
// function is fixed program wiring (like the type registry), not state. Without one linked in,
// the text is only logged.

#include <string>

namespace Zentor {

class ToastHook {
 public:
  // Shows msg with the OK icon when forSuccess, else the warning icon, for seconds of real time.
  using ShowFunction = void (*)(const std::string& msg, bool forSuccess, float seconds);
  static constexpr float kDefaultSeconds = 3.0f;

  ToastHook() = delete;

  static bool Register(ShowFunction show);
  // A warning toast for 3 s of real time; false when no toast function is linked in.
  static bool ShowToastMessage(const std::string& msg);
  static bool ShowToastMessage(const std::string& msg, bool forSuccess, float seconds);
};

}  // namespace Zentor
