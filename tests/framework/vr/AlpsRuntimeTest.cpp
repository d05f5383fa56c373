// The viewer-kit runtime: the controller made from "ALPSCamera" and set up in the kit's order,
// the VR camera's own clear flags and culling mask saved and given back (never lost to a
// repeated switch-on), a missing camera, and controllers already in a scene.

#include <gtest/gtest.h>

#include "VRTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/xr/Sensors.h"
#include "framework/vr/ALPSAccelFallBack.h"
#include "framework/vr/GyroCamera.h"
#include "framework/vr/VRSystem.h"
#include "framework/vr/VRSystemAlpsVR.h"
#include "services/viewerkit/StereoCrosshair.h"
#include "services/viewerkit/StereoEyeCamera.h"
#include "services/viewerkit/StereoViewerController.h"
#include "services/viewerkit/ViewerKitCalls.h"

namespace kivra::test {
namespace {

using engine::Camera;
using engine::CameraClearFlags;
using services::StereoViewerController;

// Starts the VR system with the "AlpsVR" profile kind and reaches through its runtime to the
// controller and the eye cameras. The helpers return null where something is absent, so a test can
// check for that.
class AlpsRuntimeTest : public VRTest {
 protected:
  // The gyroscope setting goes into configure before LaunchVR is called. It is captured by value
  // because the function is stored in a member and outlives this call's arguments.
  void Launch(bool vrAtStart = false, bool gyroscope = true) {
    configure = [gyroscope] { engine::Sensors::SetGyroscopeSupported(gyroscope); };
    LaunchVR({{"vr", "AlpsVR"}, {"enableVRAtStart", vrAtStart}});
  }
  // Null when another runtime is installed or when the runtime has no controller, as after its
  // scene is gone.
  StereoViewerController* Controller() {
    auto* runtime = dynamic_cast<Zentor::VRSystemAlpsVR*>(vr()->runtime());
    return runtime ? runtime->controller() : nullptr;
  }
  Camera* Eye(const char* name) {
    StereoViewerController* c = Controller();
    engine::GameObject* go = c ? c->gameObject()->FindChild(name) : nullptr;
    return go ? go->GetComponent<Camera>() : nullptr;
  }
};

TEST_F(AlpsRuntimeTest, StereoOnSetsUpAControllerUnderTheCameraInTheKitsOrder) {
  Launch();
  LoadVRScene();
  // These values are set before the switch, so that the eyes can be compared with them further
  // down.
  Camera* cam = MainCamera();
  cam->nearClipPlane = 0.05f;
  cam->farClipPlane = 300.0f;
  cam->backgroundColor = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
  // Drops the calls made up to here; the list checked below then holds only those of this switch.
  services::ViewerKitCalls::Clear();
  Switch(true);
  EXPECT_EQ(results, (std::vector<std::string>{"ok"})) << "the kit never waits and never fails";
  EXPECT_TRUE(vr()->IsVREnabled());

  StereoViewerController* c = Controller();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject()->parent(), cam->gameObject());
  EXPECT_EQ(c->gameObject()->name(), "ALPSCamera(Clone)");
  EXPECT_TRUE(c->gameObject()->activeSelf());
  // The head is the VR camera's object, the same one that gets the gyroscope component, so the
  // turning and the kit share one transform.
  EXPECT_EQ(c->head.get(), cam->gameObject());
  EXPECT_EQ(c->transform()->localPosition(), engine::Vector3::zero);
  // The order is part of the check: device configurations come first, then each eye is
  // initialised, and clearing the dirty mark comes last.
  EXPECT_EQ(services::ViewerKitCalls::All(),
            (std::vector<std::string>{"StereoEyeCamera.SetDeviceConfig", "BarrelDistortion.SetDeviceConfig",
                                      "StereoCrosshair.SetDeviceConfig", "StereoViewerGui.SetController",
                                      "StereoEyeCamera.Init CameraLeft", "StereoEyeCamera.Init CameraRight",
                                      "StereoViewerController.ClearDirty"}));
  EXPECT_FALSE(c->dirty());

  // The VR camera itself draws nothing.
  EXPECT_EQ(cam->cullingMask, 0);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::Nothing);
  EXPECT_FALSE(cam->allowMSAA);
  EXPECT_NE(cam->GetComponent<Zentor::GyroCamera>(), nullptr) << "the head turns with the gyroscope";
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);

  // The eyes render into one 2048 x 1024 texture with a 16-bit depth buffer.
  Camera* left = Eye("CameraLeft");
  Camera* right = Eye("CameraRight");
  ASSERT_TRUE(left && right);
  EXPECT_TRUE(left->GetComponent<services::StereoEyeCamera>()->leftEye);
  EXPECT_FALSE(right->GetComponent<services::StereoEyeCamera>()->leftEye);
  EXPECT_EQ(c->cameraLeft.get(), left);
  EXPECT_EQ(c->cameraRight.get(), right);
  // An ASSERT, because the lines below read through the pointer.
  ASSERT_NE(c->sourceTexture.get(), nullptr);
  EXPECT_EQ(c->sourceTexture->width, 2048);
  EXPECT_EQ(c->sourceTexture->height, 1024);
  EXPECT_EQ(c->sourceTexture->depth, 16);
  EXPECT_EQ(left->targetTexture.get(), c->sourceTexture.get());
  EXPECT_EQ(right->targetTexture.get(), c->sourceTexture.get());
  EXPECT_NE(left->GetComponent<services::StereoCrosshair>(), nullptr);
  EXPECT_NE(right->GetComponent<services::StereoCrosshair>(), nullptr);
  // Cameras render in order of rising depth: left eye 0, right eye 1 and the controller's own
  // camera 2, so both halves of the texture are drawn before the result is shown.
  EXPECT_FLOAT_EQ(left->depth, 0);
  EXPECT_FLOAT_EQ(right->depth, 1);

  // The eyes see as the VR camera saw in flat mode.
  for (Camera* eye : {left, right}) {
    EXPECT_FLOAT_EQ(eye->nearClipPlane, 0.05f);
    EXPECT_FLOAT_EQ(eye->farClipPlane, 300.0f);
    // The eyes get the clear flags the camera had before the switch, not the Nothing it has now.
    // Copying them after the camera was silenced would leave the eyes without a background.
    EXPECT_EQ(eye->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(eye->backgroundColor, engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
  }

  // The controller's own camera shows only the result.
  Camera* own = c->GetComponent<Camera>();
  ASSERT_NE(own, nullptr);
  EXPECT_FLOAT_EQ(own->depth, 2);
  EXPECT_FLOAT_EQ(own->aspect(), 1.0f);
  EXPECT_EQ(own->backgroundColor, engine::Color::black);
  EXPECT_EQ(own->clearFlags, CameraClearFlags::Nothing);
  // With no layer to draw and no events to receive, this camera adds nothing from the scene to the
  // picture.
  EXPECT_EQ(own->cullingMask, 0);
  EXPECT_EQ(own->eventMask, 0);
  EXPECT_TRUE(own->orthographic);
  EXPECT_EQ(own->renderingPath, engine::RenderingPath::Forward);
  EXPECT_FALSE(own->useOcclusionCulling);
  EXPECT_FLOAT_EQ(own->farClipPlane, 300.0f);

  ASSERT_NE(c->distortionMaterial.get(), nullptr);
  EXPECT_EQ(c->distortionMaterial->resourceName(), "Materials/ALPSDistortion");
  EXPECT_FLOAT_EQ(c->screenDpi, engine::Screen::dpi());
  EXPECT_NE(c->GetComponent<engine::AudioListener>(), nullptr) << "the scene had no listener";
}

TEST_F(AlpsRuntimeTest, APortraitScreenIsRecordedAsLandscapeAndWithoutAGyroscopeTheAccelerometerTracks) {
  Launch(false, false);
  // The screen is turned upright before the switch. The kit takes the longer side as the width, so
  // 1080 x 1920 is recorded as 1920 x 1080.
  engine::Screen::SetResolution(1080, 1920);
  LoadVRScene();
  Switch(true);
  EXPECT_EQ(StereoViewerController::screenWidthPix(), 1920);
  EXPECT_EQ(StereoViewerController::screenHeightPix(), 1080);
  EXPECT_NE(MainCamera()->GetComponent<Zentor::ALPSAccelFallBack>(), nullptr);
  // The two trackers exclude each other, as both would turn the same camera.
  EXPECT_EQ(MainCamera()->GetComponent<Zentor::GyroCamera>(), nullptr);
}

TEST_F(AlpsRuntimeTest, StereoOffGivesTheCameraItsOwnSettingsBackAndTheControllerIsKept) {
  Launch();
  LoadVRScene();
  Switch(true);
  StereoViewerController* c = Controller();
  Switch(false);
  EXPECT_FALSE(vr()->IsVREnabled());
  // 7 and SolidColor are what the scene's camera had before stereo replaced them with 0 and
  // Nothing.
  EXPECT_EQ(MainCamera()->cullingMask, 7);
  EXPECT_EQ(MainCamera()->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_FALSE(c->gameObject()->activeSelf());
  // The second switch has to find the controller that was only deactivated. A new one would be a
  // second child under the camera, which the count below, inactive objects included, would show.
  Switch(true);
  EXPECT_EQ(Controller(), c) << "set up once per camera";
  EXPECT_TRUE(c->gameObject()->activeSelf());
  EXPECT_EQ(MainCamera()->gameObject()->GetComponentsInChildren<StereoViewerController>(true).size(), 1u);
}

TEST_F(AlpsRuntimeTest, ARepeatedSwitchOnAfterASceneChangeInStereoKeepsTheSavedSettings) {
  Launch();
  LoadVRScene();
  Switch(true);
  // The next scene asks for stereo although it is on: its camera is set up by the scene change
  // and again by the switch.
  LoadVRScene("On", "second");
  h.Step(3);
  ASSERT_TRUE(vr()->IsVREnabled());
  // By now the same camera has been set up twice. The second time its mask already reads 0, so
  // saving it again would overwrite the 7 that the switch-off needs.
  EXPECT_EQ(MainCamera()->cullingMask, 0);
  Switch(false);
  EXPECT_EQ(MainCamera()->cullingMask, 7) << "not the kit's 0";
  EXPECT_EQ(MainCamera()->clearFlags, CameraClearFlags::SolidColor) << "not the kit's nothing";
}

TEST_F(AlpsRuntimeTest, AFlatSceneChangeLeavesANewCameraAlone) {
  Launch();
  LoadVRScene();
  Switch(true);
  Switch(false);
  // Mask 3 and Depth differ both from the stereo values and from the first camera's 7 and
  // SolidColor, so writing either set to the new camera would be noticed.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
      "components": [{"type": "Camera", "cullingMask": 3, "clearFlags": "Depth"}]}]})"));
  EXPECT_EQ(MainCamera()->cullingMask, 3);
  EXPECT_EQ(MainCamera()->clearFlags, CameraClearFlags::Depth);
  EXPECT_EQ(Controller(), nullptr) << "the old controller went with its scene";
}

TEST_F(AlpsRuntimeTest, StartingInStereoSetsUpTheCameraOfTheFirstVRScene) {
  Launch(true);
  // Stereo counts as on although no camera could be set up; the setup is made up for when a scene
  // with a camera loads.
  EXPECT_TRUE(vr()->IsVREnabled());
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, Zentor::VRSystemRuntimeBase::kNoCamera))
      << "the start-up scene has no camera";
  LoadVRScene();
  ASSERT_NE(Controller(), nullptr);
  EXPECT_EQ(MainCamera()->cullingMask, 0);
}

TEST_F(AlpsRuntimeTest, WithoutACameraTheErrorIsLoggedAndTheSwitchStillSucceeds) {
  Launch();
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Floor"}]})"));
  // Cleared so that an error logged before the switch cannot satisfy the check below.
  h.log().Clear();
  Switch(true);
  EXPECT_EQ(results, (std::vector<std::string>{"ok"}));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, Zentor::VRSystemRuntimeBase::kNoCamera));
  // The argument includes inactive objects, so a controller left behind switched off would be
  // found too.
  EXPECT_EQ(engine::FindObjectOfType<StereoViewerController>(true), nullptr);
}

TEST_F(AlpsRuntimeTest, AControllerAlreadyInTheSceneIsUsedAsItIs) {
  Launch();
  LoadVRScene();
  // Stereo is already on when the next scene loads, so it is the scene change that finds the
  // scene's own controller.
  Switch(true);
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
      "components": [{"type": "Camera"}],
      "children": [{"name": "Kit", "active": false, "components": [{"type": "StereoViewerController"}]}]}]})"));
  StereoViewerController* c = Controller();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject()->name(), "Kit");
  // The scene has it inactive; using it includes switching it on.
  EXPECT_TRUE(c->gameObject()->activeSelf());
  EXPECT_TRUE(c->dirty()) << "a scene's own controller is not set up again";
  EXPECT_EQ(MainCamera()->gameObject()->GetComponentsInChildren<StereoViewerController>(true).size(), 1u);
}

}  // namespace
}  // namespace kivra::test
