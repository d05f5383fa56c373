/*
 * Start remembers the viewer and the object's initial angles, which the recentre methods use
 * later. Each of them rotates this object by the wanted heading minus the viewer's world yaw, and
 * does nothing without a viewer.
 */
#include "framework/vr/CenterViewDirectionVR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "framework/core/ZtApi.h"
#include "framework/vr/NoGyroHeadTracking.h"
#include "framework/vr/UniversalVRViewer.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

void CenterViewDirectionVR::Start() {
  // Viewer and angles are stored before the stereo check, so recentring can still be called later
  // when the automatic one is skipped.
  _vrCam = engine::Ref<UniversalVRViewer>(engine::FindObjectOfType<UniversalVRViewer>());
  _viewAngle = transform()->eulerAngles();
  VRSystem* vr = ZtApi::VR();
  const bool stereo = vr && vr->IsVREnabled();
  if (onlyVR && !stereo) return;
  RecenterOrigional();
}

// Callers must check `_vrCam` first; it is dereferenced here unchecked.
float CenterViewDirectionVR::ViewerYaw() const { return _vrCam->transform()->eulerAngles().y; }

void CenterViewDirectionVR::RecenterOrigional() {
  if (!_vrCam || _vrCam->GetComponent<NoGyroHeadTracking>()) return;
  // A start heading of 90 and a viewer yaw of 120 give a turn of -30 degrees.
  transform()->Rotate(engine::Vector3(0.0f, _viewAngle.y - ViewerYaw(), 0.0f), engine::Space::Self);
}

void CenterViewDirectionVR::RecenterCurrent() {
  if (!_vrCam) return;
  transform()->Rotate(engine::Vector3(0.0f, transform()->eulerAngles().y - ViewerYaw(), 0.0f), engine::Space::Self);
}

void CenterViewDirectionVR::RecenterOnTarget(engine::Transform* target) {
  if (!_vrCam) return;
  // LookAt must come first, because RecenterCurrent takes its heading from the object's new
  // rotation. A null target just recentres on the current heading.
  if (target) transform()->LookAt(*target);
  RecenterCurrent();
}

KIVRA_REGISTER_COMPONENT(CenterViewDirectionVR, engine::Behaviour) {
  type.Field("onlyVR", &CenterViewDirectionVR::onlyVR)
      .Method("RecenterOrigional", &CenterViewDirectionVR::RecenterOrigional)
      .Method("RecenterCurrent", &CenterViewDirectionVR::RecenterCurrent)
      .Method("RecenterOnTarget", &CenterViewDirectionVR::RecenterOnTarget);
}

}  // namespace Zentor
