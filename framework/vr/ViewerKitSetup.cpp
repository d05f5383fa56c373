/*
 * Builds the objects a stereo controller works with: a head if none was given, two eye cameras as
 * children, a shared render texture and a camera for the result. Run works from top to bottom and
 * later steps use what earlier ones made, such as the head for tracking and clip planes, and the
 * eyes for the texture and draw order. GetOrAdd reuses components already there, while CreateEye
 * makes a new object each time.
 */
#include "framework/vr/ViewerKitSetup.h"

#include <algorithm>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/resources/ResourcesLoad.h"
#include "engine/xr/Sensors.h"
#include "framework/vr/ALPSAccelFallBack.h"
#include "framework/vr/GyroCamera.h"
#include "framework/vr/VRProfile.h"
#include "services/viewerkit/BarrelDistortion.h"
#include "services/viewerkit/StereoCrosshair.h"
#include "services/viewerkit/StereoEyeCamera.h"
#include "services/viewerkit/StereoViewerController.h"
#include "services/viewerkit/StereoViewerGui.h"

namespace Zentor {

namespace {

template <class T>
T* GetOrAdd(engine::GameObject* go) {
  T* c = go->GetComponent<T>();
  return c ? c : go->AddComponent<T>();
}

// An object under the controller at the controller's position, with a camera and an eye.
engine::Camera* CreateEye(engine::GameObject* controller, const char* name, bool left) {
  engine::GameObject* go = engine::GameObject::Create(name, controller);
  go->transform()->SetLocalPosition(engine::Vector3::zero);
  go->transform()->SetLocalRotation(engine::Quaternion::identity);
  auto* camera = go->AddComponent<engine::Camera>();
  auto* eye = go->AddComponent<services::StereoEyeCamera>();
  eye->leftEye = left;
  return camera;
}

}  // namespace

// Call it once per controller: a second run would create another pair of eyes and crosshairs and
// leave the first pair in the scene.
void ViewerKitSetup::Run(services::StereoViewerController& controller, std::optional<EyeClear> eyeClear) {
  engine::GameObject* self = controller.gameObject();

  // 1. The kit's classes share the controller's device configuration.
  services::StereoEyeCamera::SetDeviceConfig(controller.deviceConfig);
  // The configuration is set on the classes, before the eye and crosshair objects are made below.
  services::BarrelDistortion::SetDeviceConfig(controller.deviceConfig);
  services::StereoCrosshair::SetDeviceConfig(controller.deviceConfig);
  services::StereoViewerGui::SetController(&controller);

  // 2. A head to follow.
  if (!controller.head) {
    // A head made here starts without a camera, and step 12 copies nothing unless the head has
    // one.
    engine::GameObject* head = engine::GameObject::Create(kHeadName, self);
    head->transform()->SetLocalPosition(engine::Vector3::zero);
    controller.head = engine::Ref<engine::GameObject>(head);
  }
  engine::GameObject* head = controller.head.get();

  // 3. Head tracking on the head.
  if (engine::Sensors::supportsGyroscope()) {
    // SetEnabled also revives a tracker that was already on the head but switched off.
    GetOrAdd<GyroCamera>(head)->SetEnabled(true);
  } else if (VRProfile::Current().useAccelerometerNoGyro) {
    GetOrAdd<ALPSAccelFallBack>(head)->SetEnabled(true);
  }

  // 4. The screen never sleeps.
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);

  // 5. Always landscape.
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  // The longer side is passed as the width, so a phone held upright at 1080 by 1920 gives 1920 by
  // 1080.
  services::StereoViewerController::SetScreenSize(std::max(w, h), std::min(w, h));

  // 6. The eyes.
  engine::Camera* left = CreateEye(self, kLeftName, true);
  engine::Camera* right = CreateEye(self, kRightName, false);
  controller.cameraLeft = engine::Ref<engine::Camera>(left);
  controller.cameraRight = engine::Ref<engine::Camera>(right);

  // 7. Every eye of the scene.
  for (services::StereoEyeCamera* eye : engine::FindObjectsOfType<services::StereoEyeCamera>()) eye->Init();

  // 8. Distortion.
  controller.distortionMaterial =
      engine::Ref<engine::Material>(engine::Resources::Load<engine::Material>(kDistortionMaterial));
  // A missing material is only logged; the rest of the set-up still runs.
  if (!controller.distortionMaterial)
    engine::Log::Error(std::string("[vr] the material '") + kDistortionMaterial + "' is missing from the resources");
  controller.screenDpi = engine::Screen::dpi();

  // 9. The eyes render into one texture; the result goes where the controller's camera rendered.
  engine::Camera* own = GetOrAdd<engine::Camera>(self);
  // The controller takes ownership of the texture; the plain pointer serves to hand the same one
  // to both eyes.
  engine::RenderTexture* source =
      controller.AdoptSourceTexture(std::make_unique<engine::RenderTexture>(kSourceWidth, kSourceHeight, kSourceDepth));
  controller.destinationTexture = own->targetTexture;
  left->targetTexture = engine::Ref<engine::RenderTexture>(source);
  right->targetTexture = engine::Ref<engine::RenderTexture>(source);

  // 10. The controller's camera only shows the result.
  own->SetAspect(1.0f);
  own->backgroundColor = engine::Color::black;
  own->clearFlags = engine::CameraClearFlags::Nothing;
  // With an empty mask and no clearing, this camera draws no scene objects and keeps what is
  // already there.
  own->cullingMask = 0;
  own->eventMask = 0;
  own->orthographic = true;
  own->renderingPath = engine::RenderingPath::Forward;
  own->useOcclusionCulling = false;

  // 11. Draw order.
  left->depth = 0.0f;
  right->depth = 1.0f;
  // The eyes have depths 0 and 1, so this gives 2: cameras with lower depth render first, and both
  // eyes are done before the result is shown.
  own->depth = std::max(left->depth, right->depth) + 1.0f;

  // 12. The eyes see what the head camera saw.
  if (engine::Camera* headCamera = head->GetComponent<engine::Camera>()) {
    for (engine::Camera* c : {own, left, right}) {
      c->nearClipPlane = headCamera->nearClipPlane;
      c->farClipPlane = headCamera->farClipPlane;
    }
    // Only the eyes take these; the controller's own camera must keep the Nothing flag from step
    // 10.
    if (eyeClear) {
      for (engine::Camera* c : {left, right}) {
        c->clearFlags = eyeClear->clearFlags;
        c->backgroundColor = eyeClear->backgroundColor;
      }
    }
  }

  // 13. A crosshair in each eye.
  left->gameObject()->AddComponent<services::StereoCrosshair>();
  right->gameObject()->AddComponent<services::StereoCrosshair>();

  // 14. Someone has to hear.
  if (!engine::FindObjectOfType<engine::AudioListener>()) self->AddComponent<engine::AudioListener>();

  // 15. Done.
  controller.ClearDirty();
}

}  // namespace Zentor
