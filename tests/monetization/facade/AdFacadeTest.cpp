// The public ad facade over the ad service, its corner state and audio-ad operations, and the
// ad bindings that scene buttons and the player call by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/xr/XRSettings.h"
#include "framework/vr/UniversalVRViewer.h"
#include "monetization/ads/Ads.h"
#include "monetization/ads/support/AdsWorld.h"
#include "monetization/facade/AudioAdManagerSource.h"
#include "monetization/facade/EasyAd.h"
#include "monetization/facade/ztAds.h"
#include "services/outbox/Outbox.h"

namespace kivra::test {
namespace {

using Zentor::AdState;
using Zentor::LayoutAdType;
using ZT::Ads::API::AudioAdManagerSource;
using ZT::Ads::API::IAudioAdManager;
using ZT::Ads::API::ztAds;

// Checks that the ad facade and the components bound by name pass their calls to the ad service,
// and from there to the network, whose call counts serve as evidence. States travel back the same
// way, read either from ztAds or through reflection as text. The audio tests replace the
// process-wide manager source and put the old one back afterwards. Launch() has to come before a
// scene whose start action should run, since an EasyAd that starts earlier drops its action for
// good.
class AdFacadeTest : public AdsWorld {
 protected:
  // Interstitials only; rewarded videos load through a network call of their own, LoadRewardedAd.
  int Loads() { return network().CallCount("LoadInterstitial"); }
  std::string Call(const std::string& path, const std::string& type, const std::string& method) {
    engine::GameObject* go = h.Find(path);
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
    if (!go || !info) return "<none>";
    const engine::MethodInfo* m = info->FindMethod(method);
    if (!m) return "<no method>";
    engine::Value result;
    // No argument is passed. This also works for GetLayoutAdState, whose ztAds counterpart takes a
    // layout type.
    if (!engine::InvokeMethod(go->GetComponent(type), *info, *m, engine::Value(), &result)) return "<failed>";
    return result.AsString();
  }
};

TEST_F(AdFacadeTest, TheInterstitialStateFollowsTheAdService) {
  Launch();
  EXPECT_EQ(ztAds::GetInterstitialState(), AdState::NoAd);
  ztAds::PreloadInterstitial();
  // Preloading shows up only after some frames, and Loading has to be caught before AdReady, so
  // the two waits cannot change places.
  ASSERT_TRUE(StepUntil([] { return ztAds::GetInterstitialState() == AdState::Loading; }));
  ASSERT_TRUE(StepUntil([] { return ztAds::GetInterstitialState() == AdState::AdReady; }));
  // Loading wins while some provider loads, even with an ad in another.
  ads().SetLoadingAd(true);
  EXPECT_EQ(ztAds::GetInterstitialState(), AdState::Loading);
  // Takes the forced value away, so that the state and the show below depend on the providers
  // again.
  ads().SetLoadingAd(std::nullopt);
  // Both sides are read within one frame, so no time passes between them and the cooldowns can be
  // compared directly.
  EXPECT_FLOAT_EQ(ztAds::GetInterstitialCooldown(), ads().GetRemainingCooldown());
  ztAds::ShowInterstitial(false);
  EXPECT_EQ(network().CallCount("ShowInterstitial"), 1);
}

TEST_F(AdFacadeTest, TheCornerStateStartsWithoutAnAdAndStaysLoadingOncePreloadedForTheProcess) {
  Launch();
  EXPECT_EQ(ztAds::GetLayoutAdState(LayoutAdType::CornerAd), AdState::NoAd);
  // Neither showing nor closing takes the state back: after this one preload it stays Loading
  // through the scene change and the five seconds that follow.
  ztAds::PreloadLayoutAd(LayoutAdType::CornerAd);
  ztAds::ShowLayoutAd(LayoutAdType::CornerAd);
  ztAds::CloseLayoutAd(LayoutAdType::CornerAd);
  ASSERT_TRUE(h.LoadScene("ads-next"));
  StepSeconds(5);
  EXPECT_EQ(ztAds::GetLayoutAdState(LayoutAdType::CornerAd), AdState::Loading);
  h.Relaunch();  // a new process
  EXPECT_EQ(ztAds::GetLayoutAdState(LayoutAdType::CornerAd), AdState::NoAd);
}

TEST_F(AdFacadeTest, RoutinesRunOnTheFrameworksRuntimeObject) {
  Launch();
  int steps = 0;
  // The counter comes in as a parameter, not a capture: a coroutine copies its parameters into its
  // own frame, while captures stay in the lambda object and would be lost if that went away before
  // the routine resumed.
  auto routine = [](int* count) -> engine::Routine {
    ++*count;
    co_await engine::NextFrame{};
    ++*count;
  };
  engine::Coroutine handle = ztAds::StartRoutine(routine(&steps));
  EXPECT_TRUE(handle.running());
  // The part before the first co_await runs inside StartRoutine(), so the count is 1 before a
  // frame has passed; the next step resumes the routine and makes it 2.
  EXPECT_EQ(steps, 1);
  h.Step();
  EXPECT_EQ(steps, 2);
}

// ---- Audio-logo ads ----

class FakeAudioManager : public IAudioAdManager {
 public:
  bool IsAvailable() override { return available; }
  void ShowAd() override { calls.push_back("show"); }
  void CloseAd() override { calls.push_back("close"); }
  // A test may change this after the manager is installed; the facade's next answer must follow
  // it, which shows that it asks anew instead of keeping the first reply.
  bool available = true;
  std::vector<std::string> calls;
};

// A source is a plain function pointer and cannot carry a captured manager, so the installed
// lambda reads it from here.
FakeAudioManager* gManager = nullptr;

// Takes out the registered source for the length of a test. Register() returns the source it
// replaces, and the destructor puts that one back; otherwise later tests in the same process would
// find no audio manager behind the facade.
class AudioAdFacadeTest : public AdFacadeTest {
 protected:
  AudioAdFacadeTest() : previous_(AudioAdManagerSource::Register(nullptr)) {}
  ~AudioAdFacadeTest() override { AudioAdManagerSource::Register(previous_); }
  void Install(AudioAdManagerSource::Function source) { AudioAdManagerSource::Register(source); }

 private:
  AudioAdManagerSource::Function previous_;
};

TEST_F(AudioAdFacadeTest, WithoutAManagerTheAudioOperationsDoNothing) {
  Launch();
  // There are two ways to have no manager: no source at all, and a source that returns null. The
  // unary plus turns the lambda into a function pointer, so both list elements have the same type,
  // as the loop over a braced list requires.
  for (AudioAdManagerSource::Function source :
       {static_cast<AudioAdManagerSource::Function>(nullptr), +[]() -> IAudioAdManager* { return nullptr; }}) {
    Install(source);
    EXPECT_FALSE(ztAds::IsAudioAdAvailable());
    ztAds::ShowAudioAd();
    ztAds::CloseAudioAd();
  }
}

TEST_F(AudioAdFacadeTest, WithAManagerTheAudioOperationsReachIt) {
  FakeAudioManager manager;
  gManager = &manager;
  Install([]() -> IAudioAdManager* { return gManager; });
  Launch();
  EXPECT_TRUE(ztAds::IsAudioAdAvailable());
  manager.available = false;
  EXPECT_FALSE(ztAds::IsAudioAdAvailable());
  ztAds::ShowAudioAd();
  ztAds::CloseAudioAd();
  EXPECT_EQ(manager.calls, (std::vector<std::string>{"show", "close"}));
  // The fixture restores the old source only after this body has ended, when the local manager is
  // already gone, so the global must not go on pointing to it.
  gManager = nullptr;
}

// ---- EasyAd ----

constexpr const char* kBindings = R"({"objects": [
  {"name": "Bindings", "components": [{"type": "EasyAd", "actionAtStart": "CacheAd"}, {"type": "AdFacadeBinding"}]},
  {"name": "Cache", "components": [{"type": "Button",
     "onClick": [{"target": "Bindings", "type": "EasyAd", "method": "CacheAd"}]}]},
  {"name": "Show", "components": [{"type": "Button",
     "onClick": [{"target": "Bindings", "type": "EasyAd", "method": "ShowAd"}]}]},
  {"name": "CacheRewarded", "components": [{"type": "Button",
     "onClick": [{"target": "Bindings", "type": "EasyAd", "method": "CacheRewardedVideo"}]}]},
  {"name": "Corner", "components": [{"type": "Button",
     "onClick": [{"target": "Bindings", "type": "AdFacadeBinding", "method": "PreloadLayoutAd"}]}]}
]})";

// The path must name an object that has a Button, since both lookups are used directly.
void Press(EngineHarness& h, const std::string& path) { h.Find(path)->GetComponent<engine::Button>()->Press(); }

TEST_F(AdFacadeTest, SceneButtonsBoundByNameReachTheAdService) {
  Launch();
  ASSERT_TRUE(h.LoadSceneJson(kBindings, "bindings"));
  // The framework is ready by now, so this one frame is enough for the start action to run.
  h.Step();
  EXPECT_EQ(Loads(), 1);  // the start action
  // The binding's getter is polled by name, so this checks reflection and the wait for the ad
  // together.
  ASSERT_TRUE(StepUntil([this] { return Call("Bindings", "AdFacadeBinding", "GetInterstitialState") == "AdReady"; }));
  Press(h, "Show");
  EXPECT_EQ(network().CallCount("ShowInterstitial"), 1);
  Press(h, "CacheRewarded");
  ASSERT_TRUE(StepUntil([this] { return ads().HasRewardedVideo(); }));
  // Neither this getter nor the Corner button passes a layout type, yet the press moves the state
  // read here from NoAd to Loading, so both fall back to the same type.
  EXPECT_EQ(Call("Bindings", "AdFacadeBinding", "GetLayoutAdState"), "NoAd");
  Press(h, "Corner");
  EXPECT_EQ(Call("Bindings", "AdFacadeBinding", "GetLayoutAdState"), "Loading");
}

TEST_F(AdFacadeTest, EveryFacadeAndBindingOperationIsRegisteredByName) {
  auto& registry = engine::TypeRegistry::Instance();
  // Scenes refer to these operations by text, so renaming a method would still compile and leave
  // buttons without effect. For EasyNativeAd the empty list means that only the type's
  // registration is checked.
  const struct {
    const char* type;
    std::vector<const char*> methods;
  } expected[] = {
      {"EasyAd",
       {"CacheAd", "CacheRewardedVideo", "ShowAd", "ShowRewardedVideo", "ShowGetMoreGames", "CacheVRAd", "ShowVRAd"}},
      {"AdFacadeBinding",
       {"PreloadInterstitial", "ShowInterstitial", "GetInterstitialState", "GetInterstitialCooldown", "PreloadSceneAd",
        "ShowSceneAd", "PreloadLayoutAd", "GetLayoutAdState", "ShowLayoutAd", "CloseLayoutAd", "IsAudioAdAvailable",
        "ShowAudioAd", "CloseAudioAd"}},
      {"EasyNativeAd", {}},
  };
  for (const auto& e : expected) {
    const engine::TypeInfo* info = registry.Find(e.type);
    // Must stop the test, because the loop below reads through the pointer.
    ASSERT_NE(info, nullptr) << e.type;
    for (const char* m : e.methods) EXPECT_NE(info->FindMethod(m), nullptr) << e.type << "." << m;
  }
  // Scene documents set the start action through this field name, so it has to stay registered
  // just like the methods.
  EXPECT_NE(registry.Find("EasyAd")->FindField("actionAtStart"), nullptr);
}

TEST_F(AdFacadeTest, AnEasyAdWhoseSceneStartsBeforeTheFrameworkIsReadyRunsNoStartActionEvenLater) {
  // A kept object, so that it outlives the framework's start-up scene.
  ASSERT_TRUE(h.LoadSceneJson(
      R"({"objects": [{"name": "Early", "components": [{"type": "EasyAd", "actionAtStart": "CacheAd"}]}]})", "early"));
  // Lets the component start while the framework is not ready; this is the moment at which its
  // start action is dropped.
  h.Step();
  engine::DontDestroyOnLoad(h.Find("Early"));
  Launch();
  StepSeconds(3);
  // Three seconds after the launch there is still no load, so the action was not put off until
  // later.
  EXPECT_EQ(Loads(), 0);
  h.Find("Early")->GetComponent<Zentor::EasyAd>()->CacheAd();  // the buttons work once it is
  EXPECT_TRUE(StepUntil([this] { return Loads() == 1; }));
}

TEST_F(AdFacadeTest, ShowVRAdCountsVRFromTheScenesViewerElseFromTheXRSwitch) {
  Launch();
  engine::XRSettings::LoadDeviceByName("cardboard");
  h.Step(3);
  engine::XRSettings::SetEnabled(true);
  // Guards the next check: if XR had not come on, a false answer would say nothing about how
  // IsVROn() decides.
  ASSERT_TRUE(engine::XRSettings::enabled());
  EXPECT_TRUE(Zentor::EasyAd::IsVROn());  // no viewer in this scene
  engine::XRSettings::SetEnabled(false);
  EXPECT_FALSE(Zentor::EasyAd::IsVROn());
  ASSERT_TRUE(
      h.LoadSceneJson(R"({"objects": [{"name": "Viewer", "components": [{"type": "UniversalVRViewer"}]}]})", "viewer"));
  auto* viewer = h.Find("Viewer")->GetComponent<Zentor::UniversalVRViewer>();
  // The expected value is the viewer's own answer, not a fixed one, because a viewer in the scene
  // takes precedence over the switch, whichever way that is set.
  for (bool xr : {true, false}) {
    engine::XRSettings::SetEnabled(xr);
    EXPECT_EQ(Zentor::EasyAd::IsVROn(), viewer->IsVREnabled());  // the viewer's answer
  }
  // No VR provider exists in this build: nothing is shown either way.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "B", "components": [{"type": "EasyAd"}]}]})", "vr"));
  h.Find("B")->GetComponent<Zentor::EasyAd>()->ShowVRAd();
  EXPECT_EQ(network().CallCount("Show"), 0);
}

struct StartActionCase {
  const char* action;
  const char* call;  // the network call the action leads to, or "" for none
  bool cachedFirst;  // ads are cached before the scene starts
};

class EasyAdStartTest : public AdFacadeTest, public ::testing::WithParamInterface<StartActionCase> {};

TEST_P(EasyAdStartTest, TheStartActionRunsItsOperationOnceTheFrameworkIsReady) {
  // Set for all the actions, so a link opened by the wrong one would be noticed.
  profile["getMoreLink"] = "https://example.com/more";
  Launch();
  // A show action needs an ad in the cache to get as far as the network, while a cache action
  // starts without one so that it has something to load. "None" is given cached ads as well: an
  // unwanted show would then reach the network and be counted.
  if (GetParam().cachedFirst) {
    CacheInterstitial();
    CacheRewarded();
  }
  const std::vector<std::string> kinds = {"LoadInterstitial", "LoadRewardedAd", "ShowInterstitial", "ShowRewardedAd"};
  std::vector<int> before(kinds.size());
  // Filling the cache makes load calls too, so only the growth from here on counts. For "ShowAd"
  // LoadInterstitial must grow by 0 and ShowInterstitial by 1.
  for (size_t i = 0; i < kinds.size(); ++i) before[i] = network().CallCount(kinds[i]);
  engine::Json scene = {
      {"objects", {{{"name", "B"}, {"components", {{{"type", "EasyAd"}, {"actionAtStart", GetParam().action}}}}}}}};
  ASSERT_TRUE(h.LoadSceneJson(scene.dump(), "start-action"));
  h.Step(2);
  for (size_t i = 0; i < kinds.size(); ++i) {
    const int expected = kinds[i] == GetParam().call ? 1 : 0;
    EXPECT_EQ(network().CallCount(kinds[i]) - before[i], expected) << kinds[i];
  }
  // The action is wrapped in a std::string to compare the text; two char pointers would be
  // compared by address.
  EXPECT_EQ(services::Outbox::Current().Entries("link.open").size(),
            std::string(GetParam().action) == "ShowMoreGames" ? 1u : 0u);
}

// Each action name becomes part of a test name, so it must be unique here and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Actions, EasyAdStartTest,
                         ::testing::Values(StartActionCase{"None", "", true},
                                           StartActionCase{"CacheAd", "LoadInterstitial", false},
                                           StartActionCase{"CacheRewardedVideo", "LoadRewardedAd", false},
                                           StartActionCase{"ShowAd", "ShowInterstitial", true},
                                           StartActionCase{"ShowRewardedVideoAd", "ShowRewardedAd", true},
                                           StartActionCase{"ShowMoreGames", "", true}),
                         [](const auto& info) { return std::string(info.param.action); });

struct MoreGamesCase {
  const char* name;
  const char* link;
  bool opens;
};

class MoreGamesLinkTest : public AdFacadeTest, public ::testing::WithParamInterface<MoreGamesCase> {};

TEST_P(MoreGamesLinkTest, TheMoreGamesButtonOpensOnlyWebLinksThroughTheDevice) {
  profile["getMoreLink"] = GetParam().link;
  Launch();
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "B", "components": [{"type": "EasyAd"}]}]})", "gmg"));
  h.Find("B")->GetComponent<Zentor::EasyAd>()->ShowGetMoreGames();
  const auto opened = services::Outbox::Current().Entries("link.open");
  // Stops the test on a mismatch, so that opened[0] below is read only when there is an entry.
  ASSERT_EQ(opened.size(), GetParam().opens ? 1u : 0u);
  // The analytics event goes with an opened link; a refused one leaves no trace of a visit.
  EXPECT_EQ(Events("zt_show_gmg").size(), GetParam().opens ? 1u : 0u);
  if (GetParam().opens) {
    EXPECT_EQ(opened[0]["url"], GetParam().link);
  }
}

INSTANTIATE_TEST_SUITE_P(Links, MoreGamesLinkTest,
                         ::testing::Values(MoreGamesCase{"Https", "https://example.com/more", true},
                                           MoreGamesCase{"Http", "http://example.com/more", true},
                                           MoreGamesCase{"Mail", "mailto:games@example.com", false},
                                           MoreGamesCase{"Script", "javascript:alert(1)", false},
                                           MoreGamesCase{"LookAlike", "httpx://example.com", false},
                                           MoreGamesCase{"Intent", "intent://example#Intent;end", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kivra::test
