// The scene's VR viewer: the current instance across scene loads, the reticle hidden when the
// viewer wakes, each start mode, the wait for the framework's start-up, and the reticle kept in
// step with stereo mode.

#include <gtest/gtest.h>

#include "VRTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/xr/XRSettings.h"
#include "framework/core/ZtApi.h"
#include "framework/vr/UniversalVRViewer.h"
#include "framework/vr/VRSystem.h"

namespace kivra::test {
namespace {

using Zentor::UniversalVRViewer;

// Drives the scene's viewer through mode switches and reads the outcome from two places: the VR
// service's state and the list of on/off calls kept by the reticle. Apart from the start-up test,
// a test launches the framework first and loads its scene afterwards, because the helpers ask the
// running VR service whether a switch is still under way. The reticle's list starts empty with
// each loaded scene, so comparing it exactly also shows that no repeated call was made. Switches
// take several frames, hence the bounded waits followed by another step for the viewer's per-frame
// check.
class ViewerTest : public VRTest {
 protected:
  // The count is taken before the switch, so callbacks of earlier switches cannot satisfy the
  // wait. True means that the switch was answered and has settled, not that it succeeded: a
  // failure adds an entry to results as well.
  bool SwitchAndWait(bool on) {
    const size_t before = results.size();
    Switch(on);
    return h.StepUntil([&] { return results.size() > before && !vr()->IsSwitchingMode(); }, 300);
  }
  // For switches that the viewer starts itself, which add nothing to results. The condition also
  // holds when no switch has begun, so it proves nothing on its own.
  bool StepUntilIdle() {
    return h.StepUntil([&] { return !vr()->IsSwitchingMode(); }, 300);
  }
};

TEST_F(ViewerTest, TheInstanceIsTheCurrentScenesViewer) {
  LaunchVR();
  LoadVRScene("KeepCurrent", "first");
  UniversalVRViewer* first = UniversalVRViewer::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "Main Camera");
  EXPECT_EQ(Reticle()->calls, (std::vector<bool>{false})) << "hidden when the viewer wakes";
  LoadVRScene("KeepCurrent", "second");
  ASSERT_NE(UniversalVRViewer::instance(), nullptr);
  EXPECT_NE(UniversalVRViewer::instance(), first) << "the new scene's viewer, not cleared by the old one";
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})"));
  EXPECT_EQ(UniversalVRViewer::instance(), nullptr);
}

TEST_F(ViewerTest, KeepCurrentInFlatModeLeavesTheReticleUntilStereoGoesOn) {
  LaunchVR();
  LoadVRScene("KeepCurrent");
  h.Step(3);
  EXPECT_FALSE(vr()->IsVREnabled());
  // Three frames in flat mode add no call, so the list still holds just the hide from waking.
  EXPECT_EQ(Reticle()->calls, (std::vector<bool>{false}));
  ASSERT_TRUE(SwitchAndWait(true));
  h.Step();
  EXPECT_EQ(Reticle()->calls, (std::vector<bool>{false, true})) << "the per-frame check shows it";
  ASSERT_TRUE(SwitchAndWait(false));
  h.Step();
  EXPECT_EQ(Reticle()->calls, (std::vector<bool>{false, true, false}));
}

TEST_F(ViewerTest, KeepCurrentInStereoShowsTheReticleOnlyWhenTheSceneWantsIt) {
  LaunchVR();
  ASSERT_TRUE(SwitchAndWait(true));
  LoadVRScene("KeepCurrent", "with");
  h.Step();
  EXPECT_EQ(Reticle()->calls, (std::vector<bool>{false, true}));
  LoadVRScene("KeepCurrent", "without", {{"enableReticleVR", false}});
  h.Step(2);
  // Waking gives the first false; with enableReticleVR off, stereo gives one more false instead of
  // a true, and the second step repeats nothing.
  EXPECT_EQ(Reticle()->calls, (std::vector<bool>{false, false}));
  EXPECT_TRUE(vr()->IsVREnabled());
}

TEST_F(ViewerTest, OnSwitchesStereoOnAndShowsTheReticleOnceItIsOn) {
  LaunchVR();
  LoadVRScene("On");
  h.Step();
  EXPECT_TRUE(vr()->IsSwitchingMode());
  ASSERT_TRUE(StepUntilIdle());
  h.Step();
  EXPECT_TRUE(vr()->IsVREnabled());
  ASSERT_FALSE(Reticle()->calls.empty());
  EXPECT_TRUE(Reticle()->calls.back());
}

TEST_F(ViewerTest, OffEnteredInStereoHidesTheReticleBeforeTheSwitchCompletes) {
  LaunchVR();
  ASSERT_TRUE(SwitchAndWait(true));
  LoadVRScene("Off");
  h.Step();
  // The hide from waking alone would make shown() false, so the count is needed to prove that a
  // second call came while the switch was still running.
  EXPECT_GE(Reticle()->calls.size(), 2u);
  EXPECT_FALSE(Reticle()->shown());
  EXPECT_TRUE(vr()->IsSwitchingMode()) << "the switch-off is under way";
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_FALSE(vr()->IsVREnabled());
  EXPECT_EQ(engine::XRSettings::loadedDeviceName(), "");
}

TEST_F(ViewerTest, TheStartModeWaitsForTheFrameworksStartUp) {
  // A viewer in the first scene, beside the framework object.
  engine::Json camera = VRScene("On")["objects"][0];
  LaunchWith({{"actionReady", "Nothing"}}, engine::Json::array({camera}));
  // Five frames with start-up unfinished: a viewer that did not wait would have left a device load
  // request by now.
  h.Step(5);
  ASSERT_FALSE(Zentor::ZtApi::IsInitDone());
  EXPECT_TRUE(engine::XRSettings::state().loadRequests.empty());
  ASSERT_TRUE(StepUntilInitDone());
  ASSERT_TRUE(h.StepUntil([] { return Zentor::ZtApi::VR() && Zentor::ZtApi::VR()->IsVREnabled(); }, 600));
}

TEST_F(ViewerTest, ScenesSwitchStereoThroughTheViewer) {
  LaunchVR();
  LoadVRScene("KeepCurrent");
  UniversalVRViewer* viewer = UniversalVRViewer::instance();
  viewer->EnableVR(true);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_TRUE(viewer->IsVREnabled());
  EXPECT_TRUE(UniversalVRViewer::vrMode());
  EXPECT_FALSE(viewer->EscapePressed());
}

TEST_F(ViewerTest, AViewerWithoutAReticleIsReportedAndStillWorks) {
  LaunchVR();
  LoadVRScene("On", "no-reticle", {{"defaultReticle", nullptr}});
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "has no defaultReticle"));
  ASSERT_TRUE(h.StepUntil([&] { return vr()->IsVREnabled() && !vr()->IsSwitchingMode(); }, 300));
}

}  // namespace
}  // namespace kivra::test
