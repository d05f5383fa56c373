#pragma once
// Turns its object about its own vertical axis so that the VR camera faces a chosen heading:
// the object's heading at start (RecenterOrigional), its current heading (RecenterCurrent) or
// the direction of a target (RecenterOnTarget). Never recentres from the start heading on a
// camera tracked by NoGyroHeadTracking, whose yaw comes from the compass.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Zentor {

class UniversalVRViewer;

class CenterViewDirectionVR : public engine::Behaviour {
 public:
  bool onlyVR = true;

  void Start() override;

  void RecenterOrigional();
  void RecenterCurrent();
  void RecenterOnTarget(engine::Transform* target);

 private:
  float ViewerYaw() const;

  engine::Vector3 _viewAngle;
  engine::Ref<UniversalVRViewer> _vrCam;
};

}  // namespace Zentor
