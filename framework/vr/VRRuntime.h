/*
 * Numbers and names the VR kinds from which VRSystem::CreateRuntime chooses a runtime.
 */
#pragma once
// The VR kind a build profile asks for.

#include "engine/core/Codec.h"

namespace Zentor {

enum class VRRuntime {
  None = 0,
  AlpsVR = 50,
  Cardboard = 100,
  Daydream = 110,
  Oculus = 120,
  SplitStereo = 200,
  // CreateRuntime treats this the same as SplitStereo.
  SplitStereoAPI16 = 201,
};

// A new kind needs an entry here as well as in the enum.
KIVRA_ENUM_NAMES(VRRuntime, {"None", VRRuntime::None}, {"AlpsVR", VRRuntime::AlpsVR},
                 {"Cardboard", VRRuntime::Cardboard}, {"Daydream", VRRuntime::Daydream}, {"Oculus", VRRuntime::Oculus},
                 {"SplitStereo", VRRuntime::SplitStereo}, {"SplitStereoAPI16", VRRuntime::SplitStereoAPI16})

}  // namespace Zentor
