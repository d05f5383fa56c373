// The stereo viewer kit stand-in: the controller prefab, the shared configuration its classes
// are handed, the record of calls, the controller's dirty state and owned render texture.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/resources/ResourcesLoad.h"
#include "services/viewerkit/BarrelDistortion.h"
#include "services/viewerkit/StereoCrosshair.h"
#include "services/viewerkit/StereoEyeCamera.h"
#include "services/viewerkit/StereoViewerController.h"
#include "services/viewerkit/StereoViewerGui.h"
#include "services/viewerkit/ViewerKitCalls.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::StereoViewerController;

// Each test gets its own engine. The kit's classes keep their configuration and call record in
// static state, and the tests count on finding it empty at the start.
class ViewerKitTest : public ::testing::Test {
 protected:
  EngineHarness h;
};

TEST_F(ViewerKitTest, TheControllerPrefabCarriesACameraAndAController) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("ALPSCamera");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* copy = engine::Instantiate(prefab);
  auto* controller = copy->GetComponent<StereoViewerController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(copy->GetComponent<engine::Camera>(), nullptr);
  EXPECT_EQ(controller->deviceConfig.deviceName, "default");
  EXPECT_FLOAT_EQ(controller->deviceConfig.ipdMillimetres, 62.0f);
  // A new controller counts as dirty until ClearDirty is called, so its first use sees a change to
  // handle.
  EXPECT_TRUE(controller->dirty());
  // The prefab leaves the head unset; whoever makes a copy has to supply it.
  EXPECT_EQ(controller->head.get(), nullptr);
}

TEST_F(ViewerKitTest, ClassesShareWhatTheyAreHandedAndTheCallsAreRecordedInOrder) {
  // The configuration is null until one is handed over, so code that reads it must allow for that.
  EXPECT_EQ(services::StereoEyeCamera::deviceConfig(), nullptr);
  services::StereoDeviceConfig config;
  config.deviceName = "viewer-b";
  services::StereoEyeCamera::SetDeviceConfig(config);
  services::BarrelDistortion::SetDeviceConfig(config);
  services::StereoCrosshair::SetDeviceConfig(config);
  auto* controller = engine::GameObject::Create("Kit")->AddComponent<StereoViewerController>();
  services::StereoViewerGui::SetController(controller);
  auto* eye = engine::GameObject::Create("CameraLeft")->AddComponent<services::StereoEyeCamera>();
  // Init is recorded with the name of the object it ran on, which tells the two eyes apart in the
  // record.
  eye->Init();
  controller->ClearDirty();

  ASSERT_NE(services::BarrelDistortion::deviceConfig(), nullptr);
  EXPECT_EQ(services::BarrelDistortion::deviceConfig()->deviceName, "viewer-b");
  EXPECT_EQ(*services::StereoCrosshair::deviceConfig(), config);
  EXPECT_EQ(services::StereoViewerGui::controller(), controller);
  EXPECT_EQ(eye->initCount(), 1);
  EXPECT_FALSE(controller->dirty());
  // Six calls in the order made. Creating objects and adding components leaves no entry, and
  // neither does reading a value back.
  EXPECT_EQ(services::ViewerKitCalls::All(),
            (std::vector<std::string>{"StereoEyeCamera.SetDeviceConfig", "BarrelDistortion.SetDeviceConfig",
                                      "StereoCrosshair.SetDeviceConfig", "StereoViewerGui.SetController",
                                      "StereoEyeCamera.Init CameraLeft", "StereoViewerController.ClearDirty"}));

  engine::Destroy(controller->gameObject());
  // Destruction has taken effect once a frame has passed. The GUI must then report null, not a
  // pointer to the destroyed controller.
  h.Step();
  EXPECT_EQ(services::StereoViewerGui::controller(), nullptr);
}

TEST_F(ViewerKitTest, TheControllerOwnsItsSourceTextureAndSharesTheScreenSize) {
  auto* controller = engine::GameObject::Create("Kit")->AddComponent<StereoViewerController>();
  // The controller takes ownership through the unique_ptr; the raw pointer is good only while the
  // controller lives.
  engine::RenderTexture* tex = controller->AdoptSourceTexture(std::make_unique<engine::RenderTexture>(2048, 1024, 16));
  EXPECT_EQ(controller->sourceTexture.get(), tex);
  // A Ref reads null once its object is gone, so it can be asked after the destroy, when using the
  // raw pointer would be undefined.
  engine::Ref<engine::RenderTexture> watch(tex);
  // The size is static: it belongs to the class, so no controller is needed to set or read it.
  StereoViewerController::SetScreenSize(1920, 1080);
  EXPECT_EQ(StereoViewerController::screenWidthPix(), 1920);
  EXPECT_EQ(StereoViewerController::screenHeightPix(), 1080);
  engine::Destroy(controller->gameObject());
  h.Step();
  EXPECT_EQ(watch.get(), nullptr) << "the texture goes with its controller";
}

}  // namespace
}  // namespace kivra::test
