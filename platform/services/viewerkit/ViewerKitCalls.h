#pragma once
// The viewer kit stand-in's record of the calls made into it, in order, such as
// "BarrelDistortion.SetDeviceConfig" or "StereoEyeCamera.Init CameraLeft". Per process.

#include <string>
#include <vector>

namespace services {

class ViewerKitCalls {
 public:
  static void Record(std::string call);
  static const std::vector<std::string>& All();
  static void Clear();
};

}  // namespace services
