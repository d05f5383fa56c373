#pragma once
// The VR emulator's look control on the VR camera: drag to look, and in frames where the
// pointer button is not held (the release frame included) the engine's "Horizontal" and
// "Vertical" axes turn the camera in its own space.

#include "framework/input/DragLook.h"

namespace Zentor {

class VREmulatorInput : public DragLook {
 public:
  void Update() override;
};

}  // namespace Zentor
