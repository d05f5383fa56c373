#pragma once
// The "happy moment" a publish signals to the web-portal bridge (ztPoki::HappyTime), counted
// for diagnostics and tests: the bridge itself does nothing on this platform.

namespace TRX::Online {

class HappyTime {
 public:
  static void Signal(float intensity);
  // Signals sent in this run.
  static int count();
};

}  // namespace TRX::Online
