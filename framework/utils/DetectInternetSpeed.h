#pragma once
// A download-speed probe for diagnostic builds: when its scene starts it downloads the file
// named by the setting "speedTestURL" (https only) and logs the speed in kilobytes per
// second -- the byte count divided by 1024 (whole kilobytes), divided by the elapsed seconds
// of real time, with two decimals: "[speed] 512.00 KB/s".

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace Zentor {

class DetectInternetSpeed : public engine::Behaviour {
 public:
  static constexpr const char* kUrlSetting = "speedTestURL";
  static constexpr double kTimeoutSeconds = 30.0;
  static constexpr size_t kMaxBytes = size_t{64} * 1024 * 1024;

  void Start() override;

  // The speed in kilobytes per second, two decimals; 0 when no time passed.
  static double KilobytesPerSecond(unsigned long long bytes, double seconds);

 private:
  engine::Routine Probe();
};

}  // namespace Zentor
