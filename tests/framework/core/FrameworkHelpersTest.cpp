// The framework object's small services: quitting, child handlers, the routine host, the
// cross-promotion client's start, the advertising id, the clock and the platform string.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/core/CrossPromoClientObject.h"
#include "framework/core/DontDestroy.h"
#include "framework/core/InternalUtil.h"
#include "framework/core/ZTRuntime.h"
#include "framework/core/ZtApi.h"
#include "framework/testkit/FrameworkTest.h"
#include "framework/vr/VRSystem.h"
#include "services/device/LocalDevice.h"
#include "services/promo/LocalPromoClient.h"

namespace kivra::test {
namespace {

using Zentor::ZtApi;

class FrameworkHelpersTest : public FrameworkTest {};

// No frame is stepped between Launch and QuitApp, so start-up cannot have finished, and the
// request must still go through at once.
TEST_F(FrameworkHelpersTest, QuitAppQuitsBeforeStartUpIsDone) {
  Launch();
  ZtApi::QuitApp();
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(FrameworkHelpersTest, QuitAppDoesNothingOnTheOculusRuntimeOnceStarted) {
  Launch();
  // Start-up has to be done first, because the runtime name holds back quitting only from then on;
  // before that QuitApp quits regardless.
  ASSERT_TRUE(StepUntilInitDone());
  ZtApi::VR()->SetRuntimeName(Zentor::VRSystem::VR_OCULUS);
  ZtApi::QuitApp();
  EXPECT_FALSE(engine::Application::quitRequested());
  // The same call in the same session now quits, which shows that the runtime name alone made the
  // difference.
  ZtApi::VR()->SetRuntimeName(Zentor::VRSystem::VR_CARDBOARD);
  ZtApi::QuitApp();
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(FrameworkHelpersTest, QuitWithDelayRestoresTheTimeScaleAndQuitsAfterGameSeconds) {
  Launch();
  // The delay counts game seconds, which stand still at scale 0. Without the reset to 1 a paused
  // game would never reach the end of the delay.
  engine::Time::SetTimeScale(0.0f);
  ZtApi::QuitWithDelay(2.0f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // 1.9 s is just short of the 2 s delay; the further 0.2 s brings the total to 2.1 s and past it.
  h.StepSeconds(1.9);
  EXPECT_FALSE(engine::Application::quitRequested());
  h.StepSeconds(0.2);
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(FrameworkHelpersTest, ChildHandlersAreFoundIgnoringCaseAndCanMoveToTheRoot) {
  Launch();
  engine::GameObject* panel = engine::GameObject::Create("Overlay-Panel", Framework());
  // An inactive child must still be found, since switching such a child on is what
  // ActiveChildHandler is for.
  panel->SetActive(false);
  EXPECT_EQ(ZtApi::GetChildHandler("overlay-PANEL"), panel);
  // Case is ignored, but the whole name has to match: a prefix finds nothing.
  EXPECT_EQ(ZtApi::GetChildHandler("overlay"), nullptr);

  // Besides activating the panel, this call detaches it from the framework object, so its parent
  // is null afterwards.
  ZtApi::ActiveChildHandler("OVERLAY-panel", true);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->parent(), nullptr);
  ZtApi::ActiveChildHandler("missing", false);  // nothing happens
}

TEST_F(FrameworkHelpersTest, RoutineHostIsTheFrameworkObjectWhenThereIsOne) {
  Launch();
  // The framework object itself runs the routines when it exists, and no separate "[zt-runtime]"
  // object may be created beside it.
  EXPECT_EQ(Zentor::Internal::InternalUtil::GetRuntimeBehaviour(), ZtApi::instance());
  EXPECT_EQ(h.Find("[zt-runtime]"), nullptr);
}

TEST_F(FrameworkHelpersTest, RoutineHostIsAKeptRuntimeObjectWithoutTheFramework) {
  // Launch is left out on purpose, so there is no framework object and the host has to be created
  // on the first request.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "empty"));
  engine::Behaviour* host = Zentor::Internal::InternalUtil::GetRuntimeBehaviour();
  ASSERT_NE(host, nullptr);
  EXPECT_NE(dynamic_cast<Zentor::Internal::ZTRuntime*>(host), nullptr);
  EXPECT_EQ(host->gameObject()->name(), "[zt-runtime]");
  EXPECT_EQ(Zentor::Internal::InternalUtil::GetRuntimeBehaviour(), host);
  // Loading another scene destroys ordinary objects. The same pointer coming back shows that the
  // host was kept, not created again.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "another"));
  EXPECT_EQ(Zentor::Internal::InternalUtil::GetRuntimeBehaviour(), host);
}

TEST_F(FrameworkHelpersTest, DontDestroyKeepsItsObjectAcrossSceneLoads) {
  // Scenery has no DontDestroy and serves as the control: its disappearance proves that the second
  // load really cleared the first scene.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Music", "components": [{"type": "DontDestroy"}]},
                                              {"name": "Scenery"}]})",
                              "first"));
  h.Step();
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "second"));
  EXPECT_NE(h.Find("Music"), nullptr);
  EXPECT_EQ(h.Find("Scenery"), nullptr);
}

TEST_F(FrameworkHelpersTest, CrossPromotionClientIsSwitchedOffWithoutTheProfileKeys) {
  Launch();
  ASSERT_TRUE(StepUntilInitDone());
  auto& client = services::LocalPromoClient::Current();
  // Without the keys the client is marked as switched off, and it is neither created nor
  // initialized.
  EXPECT_TRUE(client.switchedOff());
  EXPECT_EQ(client.createCount(), 0);
  EXPECT_FALSE(client.initializedAppId().has_value());
}

TEST_F(FrameworkHelpersTest, CrossPromotionClientStartsOnceWithTheProfileAppId) {
  // The profile has to be written before Launch so that start-up finds both keys.
  overlay.WriteProfile("Kivra_GooglePlay", {{"promoSdkApiKey", "pk-live-123"}, {"promoSdkAppId", "kivra-app-7"}});
  Launch();
  ASSERT_TRUE(StepUntilInitDone());
  auto& client = services::LocalPromoClient::Current();
  EXPECT_FALSE(client.switchedOff());
  EXPECT_EQ(client.createCount(), 1);
  // Automatic initialization is off, and the app id the client was initialized with is the one
  // from the profile. A create count of 1 rules out a second start.
  EXPECT_EQ(client.autoInitialize(), false);
  EXPECT_EQ(client.initializedAppId(), "kivra-app-7");
  engine::GameObject* promo = h.Find("[cross-promo]");
  ASSERT_NE(promo, nullptr);
  EXPECT_NE(promo->GetComponent<Zentor::CrossPromoClientObject>(), nullptr);
  // The key is configuration: it never reaches the log.
  EXPECT_FALSE(h.log().Contains("pk-live-123"));
}

TEST_F(FrameworkHelpersTest, AdvertisingIdArrivesAfterTheRequest) {
  // Set before Launch, so the device already has its id when start-up asks for it.
  configure = [] { services::LocalDevice::Current().SetAdvertisingId("ad-id-42"); };
  Launch();
  // Stops as soon as initialization is under way or done, which is early enough to see the id
  // still missing. The answer comes later, within the next 0.2 s, so callers must cope with an
  // empty id at first.
  ASSERT_TRUE(h.StepUntil([] { return ZtApi::IsInitializing() || ZtApi::IsInitDone(); }, 600));
  EXPECT_EQ(ZtApi::GetAdvertisingId(), "");
  h.StepSeconds(0.2);
  EXPECT_EQ(ZtApi::GetAdvertisingId(), "ad-id-42");
}

TEST_F(FrameworkHelpersTest, TimeIsTheDeviceClockInMilliseconds) {
  // The offset is in milliseconds: -3,600,000 sets the device clock back one hour. No frame has
  // run, so the harness clock still stands at its start of 1,767,225,600,000 and the expected time
  // is 1,767,222,000,000.
  h.engine().SetDeviceClockOffset(-3'600'000);
  EXPECT_EQ(ZtApi::GetTimeMillis(), h.engine().DeviceUtcMillis());
  EXPECT_EQ(ZtApi::GetTimeMillis(), 1'767'225'600'000LL - 3'600'000);
}

TEST_F(FrameworkHelpersTest, PlatformStringFollowsTheDeviceType) {
  auto& device = services::LocalDevice::Current();
  // No launch is needed for this call. The string is worked out on each call, so a changed UI mode
  // shows up at once.
  EXPECT_EQ(ZtApi::GetPlatformString(), "android");
  device.SetUiModeType(services::Device::kUiModeTelevision);
  EXPECT_EQ(ZtApi::GetPlatformString(), "androidtv");
}

}  // namespace
}  // namespace kivra::test
