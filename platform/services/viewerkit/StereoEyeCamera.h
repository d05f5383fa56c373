#pragma once
// The viewer kit's eye camera: sits beside a camera and renders one eye's half. The device
// configuration is shared by all eye cameras.

#include "engine/core/Behaviour.h"
#include "services/viewerkit/StereoDeviceConfig.h"

namespace services {

class StereoEyeCamera : public engine::Behaviour {
 public:
  bool leftEye = false;

  // Prepares the eye's view from the shared configuration; recorded with the object's name.
  void Init();
  int initCount() const { return initCount_; }

  static void SetDeviceConfig(const StereoDeviceConfig& config);
  // None until a configuration was handed over.
  static const StereoDeviceConfig* deviceConfig();

 private:
  int initCount_ = 0;
};

}  // namespace services
