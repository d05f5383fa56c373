#pragma once
// The gaze reticle as the VR runtimes switch it: the scene's first component implementing this
// (the gaze crosshair) is shown or hidden with stereo mode. Scene data refers to it by the
// path of its object.

namespace Zentor {

class IVRReticle {
 public:
  virtual ~IVRReticle() = default;
  virtual void EnableCrosshair(bool turnOn) = 0;
};

}  // namespace Zentor
