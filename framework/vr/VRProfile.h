#pragma once
// The build profile and build flags as the VR code reads them: through the framework's
// settings object, or the profile's defaults while no profile is loaded.

#include <string>

#include "framework/settings/BuildProfile.h"

namespace Zentor {

class VRProfile {
 public:
  VRProfile() = delete;
  static const BuildProfile& Current();
  // False without a settings object.
  static bool HasBuildFlag(const std::string& flag);
};

}  // namespace Zentor
