#pragma once
// The viewer kit's description of a head-mounted viewer: its name, the distance between the
// lenses' centres, the field of view through a lens and the barrel distortion coefficients.

#include <string>

#include "engine/core/Codec.h"

namespace services {

struct StereoDeviceConfig {
  std::string deviceName = "default";
  float ipdMillimetres = 62.0f;
  float fieldOfView = 85.0f;
  float k1 = 0.22f;
  float k2 = 0.24f;

  static void Describe(engine::StructBuilder<StereoDeviceConfig>& b) {
    b.Field("deviceName", &StereoDeviceConfig::deviceName)
        .Field("ipdMillimetres", &StereoDeviceConfig::ipdMillimetres)
        .Field("fieldOfView", &StereoDeviceConfig::fieldOfView)
        .Field("k1", &StereoDeviceConfig::k1)
        .Field("k2", &StereoDeviceConfig::k2);
  }

  friend bool operator==(const StereoDeviceConfig&, const StereoDeviceConfig&) = default;
};

}  // namespace services
