// The bundle scene loader on a launched framework with the web fake as the bundle server:
// dependencies in order, phase events, the progress formula, failure with the update check,
// the retry that reuses what it holds, local-first loading, and unloading with the scene.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/bundles/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/bundles/BundleSceneLoader.h"
#include "framework/settings/BuildProfile.h"
#include "framework/settings/CoreSettings.h"
#include "framework/settings/ProfileSelector.h"
#include "framework/testkit/FrameworkTest.h"
#include "support/BundleFixtures.h"

namespace kivra::test {
namespace {

using ZT::AssetBundles::Behaviours::BundleSceneLoader;

// Settings reply with a minimum version of 9.0.0. The test that serves it counts on the launched
// app being older, so that the update check asks for an update.
constexpr const char* kUpdateRequired =
    "<settings><properties/><versions>"
    "<version version=\"9.0.0\" min_version=\"9.0.0\" store_url=\"https://store.test/kivra\"/>"
    "</versions></settings>";

// Launches the framework with one loader object, serves bundles from the web fake and writes every
// raised event into one list. Tests add their routes after LaunchLoader, call LoadScene
// themselves, step frames until a scene or an event shows up, and then compare the event list and
// the request list as a whole, so order and repeats count.
class BundleSceneLoaderTest : public FrameworkTest {
 protected:
  void LaunchLoader(const engine::Json& fields) {
    // loadOnStart is off so that the listeners and the bundle routes are in place before the first
    // load begins.
    engine::Json component = {{"type", "BundleSceneLoader"},
                              {"loadOnStart", false},
                              {"sceneName", "bundle-ride"},
                              {"bundleURL", "ride_scene"},
                              {"bundleDependeciesURL", {"props_a", "props_b"}}};
    // A given field replaces the whole default value; nothing is merged. An empty
    // bundleDependeciesURL array therefore means no dependencies, not the two default ones.
    for (auto it = fields.begin(); it != fields.end(); ++it) component[it.key()] = it.value();
    engine::Json loader = {{"name", "Loader"}, {"components", {component}}};
    LaunchWith({{"actionReady", "Nothing"}}, engine::Json::array({loader}));
    ASSERT_TRUE(StepUntilInitDone());
    // The address ends in a slash because a bundle name is appended to it without a separator.
    Zentor::ProfileSelector::Current(Zentor::CoreSettings::Load())->assetBundleServerURL =
        std::string("https://cdn.test/bundles/");
    loader_ = h.Find("Loader")->GetComponent<BundleSceneLoader>();
    ASSERT_TRUE(loader_);
    Record();
  }

  // The name is the last part of the address and the fixture is the content served there. The
  // delay keeps a download running for some frames, which lets tests look at the loader in the
  // middle of it.
  void Serve(const std::string& name, const std::string& fixture, int delayFrames = 2) {
    web->Route("https://cdn.test/bundles/" + name).Body(FixtureBundle(fixture)).DelayFrames(delayFrames);
  }

  // Every phase as raised: "scene:" for the scene events, "code:" for the code events.
  void Record() {
    BundleSceneLoader* l = loader_.get();
    auto both = [this](engine::EventList& scene, engine::Event<>& code, const std::string& name) {
      // The name is captured by value: the parameter refers to a temporary string that is gone
      // long before the event is raised. The expected lists show the scene event of a phase coming
      // before its code event.
      scene.AddListener([this, name] { events.push_back("scene:" + name); });
      code.Subscribe([this, name] { events.push_back("code:" + name); });
    };
    both(l->OnLoading, l->onLoading, "loading");
    both(l->OnLoadingBundles, l->onLoadingBundles, "bundles");
    both(l->OnLoadingScene, l->onLoadingScene, "scene");
    both(l->OnAppUpdateRequired, l->onAppUpdateRequired, "update-required");
    l->OnFailed.AddListener([this] { events.push_back("scene:failed"); });
    l->onFailed.Subscribe([this](const std::string& text) { events.push_back("code:failed " + text); });
    // This records the id stored in the bundle, not the name it was requested by.
    l->onLoadedBundle.Subscribe([this](engine::AssetBundle* b) { events.push_back("loaded " + b->id()); });
  }

  std::vector<std::string> RequestedBundles() const {
    std::vector<std::string> out;
    for (const auto& r : web->RequestsTo("https://cdn.test/bundles/*")) out.push_back(r.url.substr(25));
    return out;
  }

  // The reference reads as false once the component is destroyed. Tests use that to see the loader
  // end, so it must not be replaced by a plain pointer.
  engine::Ref<BundleSceneLoader> loader_;
  std::vector<std::string> events;
};

TEST_F(BundleSceneLoaderTest, TwoDependenciesLoadInOrderWithThePhaseEventsAndTheProgressFormula) {
  LaunchLoader({});
  Serve("props_a", "props_a", 3);
  Serve("props_b", "props_b", 3);
  Serve("ride_scene", "ride_scene", 3);
  EXPECT_EQ(loader_->progress(), 0.0f) << "idle reads 0, never below";

  loader_->LoadScene();
  // The count covers the two dependencies and the scene bundle itself, so N is 3 in the progress
  // formula.
  EXPECT_EQ(loader_->bundlesToLoad(), 3);
  // Nothing has started in this frame: (0 + 0 - 1) / (3 + 1) gives -1/4, which is reported as 0.
  EXPECT_EQ(loader_->progress(), 0.0f) << "the formula reads -1/4 here; it is clamped";
  std::vector<float> seen;
  ASSERT_TRUE(h.StepUntil(
      [&] {
        // Progress is sampled once per check so that the values between the phases can be examined
        // afterwards. The guard covers the case that the loader is gone by then.
        if (loader_) seen.push_back(loader_->progress());
        return ActiveScene() == "bundle-ride";
      },
      600));
  EXPECT_EQ(RequestedBundles(), (std::vector<std::string>{"props_a", "props_b", "ride_scene"}));
  EXPECT_EQ(events, (std::vector<std::string>{"scene:loading", "code:loading", "scene:bundles", "code:bundles",
                                              "loaded props_a", "loaded props_b", "loaded ride_scene", "scene:scene",
                                              "code:scene"}));
  // (S + min(L, N) - 1) / (N + 1) + p / (N + 1), with p 0 while a fake download runs.
  // With N = 3: p/4 while the first loads (p is 0 while a fake download runs), 1/4 once it is in,
  // and (3 + p)/4 while the scene loads.
  for (float expected : {0.0f, 0.25f}) EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected;
  // The scene phase starts at 3/4 and reaches 1 when the scene is in, so a sample from 0.75 up to
  // but not including 1 proves that this phase was seen.
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float v) { return v >= 0.75f && v < 1.0f; }));
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "progress never goes back";
  // The loader still has work to finish after the scene has become active; two frames let it reach
  // its final state.
  h.Step(2);
  ASSERT_TRUE(loader_) << "with unloadAssets the loader survives the scene change";
  EXPECT_EQ(loader_->progress(), 1.0f);
  // The loader's object has moved to the kept scene, which is why the change of the active scene
  // did not destroy it.
  EXPECT_EQ(h.Find("Loader")->scene(), h.engine().scenes().keptScene());
  // The scene bundle is held separately and is not counted among the dependencies.
  EXPECT_EQ(BundleSceneLoader::lastLoadedDependencies().size(), 2u);
  ASSERT_NE(BundleSceneLoader::lastLoadedSceneBundle(), nullptr);
  EXPECT_EQ(BundleSceneLoader::lastLoadedSceneBundle()->id(), "ride_scene");
  EXPECT_NE(h.Find("Canvas/Title"), nullptr);
}

TEST_F(BundleSceneLoaderTest, WhenTheSceneGoesAwayItsBundlesAreUnloadedAndTheLoaderEnds) {
  LaunchLoader({});
  Serve("props_a", "props_a");
  Serve("props_b", "props_b");
  Serve("ride_scene", "ride_scene");
  loader_->LoadScene();
  ASSERT_TRUE(h.StepUntil([&] { return ActiveScene() == "bundle-ride"; }, 600));
  h.Step(2);
  // Held as a reference so that the test can see the bundle object itself go away, beyond the
  // loader merely forgetting it.
  engine::Ref<engine::AssetBundle> sceneBundle = BundleSceneLoader::lastLoadedSceneBundle();
  ASSERT_TRUE(sceneBundle);
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 3u);

  h.LoadSceneJson(R"({"objects": [{"name": "Elsewhere"}]})", "elsewhere");
  // Checked without stepping a frame: the bundles have to be unloaded by the scene change itself.
  // The loader's own object goes later, which is why a step comes before the checks on it.
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_FALSE(sceneBundle);
  EXPECT_TRUE(BundleSceneLoader::lastLoadedDependencies().empty());
  EXPECT_EQ(BundleSceneLoader::lastLoadedSceneBundle(), nullptr);
  h.Step();
  EXPECT_FALSE(loader_) << "the loader destroys its object";
  EXPECT_EQ(h.Find("Loader"), nullptr);
}

TEST_F(BundleSceneLoaderTest, AFailureRunsTheUpdateCheckAndTheRetryReusesWhatItHolds) {
  // The fixture's own settings route is added first: replace it with one that asks for an update.
  configure = [this] {
    web->Clear();
    web->Route(kSettingsRoute).Body(kUpdateRequired);
  };
  LaunchLoader({{"checkAppUpdateOnFail", true}});
  // Bundle routes are added after the launch, because the configure step above clears every route
  // during it.
  Serve("props_a", "props_a");
  // This route answers one request and is then used up. The next request for the same address
  // falls through to the good route added after it, so the first load fails and the retry
  // succeeds.
  web->Route("https://cdn.test/bundles/props_b").Status(404).Body("gone").Times(1);
  Serve("props_b", "props_b");
  Serve("ride_scene", "ride_scene");

  loader_->LoadScene();
  // The update-required code event is the last one of this path, so waiting for it guarantees that
  // the whole sequence has been recorded.
  ASSERT_TRUE(h.StepUntil([&] { return !events.empty() && events.back() == "code:update-required"; }, 600));
  EXPECT_EQ(events,
            (std::vector<std::string>{"scene:loading", "code:loading", "scene:bundles", "code:bundles",
                                      "loaded props_a", "scene:failed", "code:failed Failed to load bundle (props_b)",
                                      "scene:update-required", "code:update-required"}));
  EXPECT_EQ(RequestedBundles(), (std::vector<std::string>{"props_a", "props_b"})) << "the scene bundle is not loaded";
  EXPECT_EQ(loader_->loadedBundleCount(), 1) << "bundles already loaded stay loaded";

  events.clear();
  // The same loader can be started again after a failure. It still holds props_a, so the downloads
  // resume at props_b.
  loader_->LoadScene();
  ASSERT_TRUE(h.StepUntil([&] { return ActiveScene() == "bundle-ride"; }, 600));
  // The list covers both attempts, as the web fake is not cleared between them: props_b appears
  // twice, props_a once.
  EXPECT_EQ(RequestedBundles(), (std::vector<std::string>{"props_a", "props_b", "props_b", "ride_scene"}))
      << "the bundle it held was reused, not requested again";
  // A reused bundle raises its loaded event again, so a listener that counts bundles sees all
  // three on the retry as well.
  EXPECT_EQ(events, (std::vector<std::string>{"scene:loading", "code:loading", "scene:bundles", "code:bundles",
                                              "loaded props_a", "loaded props_b", "loaded ride_scene", "scene:scene",
                                              "code:scene"}));
  EXPECT_EQ(BundleSceneLoader::lastLoadedDependencies().size(), 2u);
}

TEST_F(BundleSceneLoaderTest, WhenTheUpdateCheckItselfFailsOnlyFailedIsRaised) {
  configure = [this] {
    web->Clear();
    // The settings request serves the update check here. With it failing, the loader cannot tell
    // whether an update is needed and leaves it at the failure events.
    web->Route(kSettingsRoute).Fail("Couldn't connect to server");
  };
  LaunchLoader({{"checkAppUpdateOnFail", true}, {"bundleDependeciesURL", engine::Json::array()}});
  web->Route("https://cdn.test/bundles/ride_scene").Status(503).Body("busy");
  loader_->LoadScene();
  ASSERT_TRUE(h.StepUntil([&] { return !events.empty() && events.back().starts_with("code:failed"); }, 600));
  // The update check runs after the failure was raised. These frames give it time to end, so a
  // late update event would show in the list.
  h.Step(30);
  EXPECT_EQ(events, (std::vector<std::string>{"scene:loading", "code:loading", "scene:bundles", "code:bundles",
                                              "scene:failed", "code:failed Failed to load bundle (ride_scene)"}));
}

TEST_F(BundleSceneLoaderTest, WithoutTheUpdateCheckAFailureRaisesOnlyFailed) {
  LaunchLoader({});
  // The first dependency fails, and the request list below shows that neither props_b nor the
  // scene bundle is asked for afterwards.
  web->Route("https://cdn.test/bundles/props_a").Fail("Couldn't connect to server");
  loader_->LoadScene();
  ASSERT_TRUE(h.StepUntil([&] { return !events.empty() && events.back().starts_with("code:failed"); }, 600));
  h.Step(10);
  EXPECT_EQ(events.back(), "code:failed Failed to load bundle (props_a)");
  EXPECT_EQ(RequestedBundles(), std::vector<std::string>{"props_a"});
}

TEST_F(BundleSceneLoaderTest, ABundleMissingLocallyIsDownloadedUnderTheSameName) {
  // Only props_a exists in the streaming folder. It must not show up among the requests, while the
  // other two names are missing locally and go to the server.
  overlay.Write("streaming/props_a", FixtureBundle("props_a"));
  LaunchLoader({{"firstTryLocalBundle", true}});
  Serve("props_b", "props_b");
  Serve("ride_scene", "ride_scene");
  loader_->LoadScene();
  ASSERT_TRUE(h.StepUntil([&] { return ActiveScene() == "bundle-ride"; }, 600));
  EXPECT_EQ(RequestedBundles(), (std::vector<std::string>{"props_b", "ride_scene"}));
}

TEST_F(BundleSceneLoaderTest, ALoaderDestroyedMidLoadIsNeverCalled) {
  LaunchLoader({});
  // The download takes 20 frames and the loader is destroyed after 3, so the answer arrives during
  // the 40 frames that follow, when no loader is left to take it.
  Serve("props_a", "props_a", 20);
  loader_->LoadScene();
  h.Step(3);
  engine::Destroy(h.Find("Loader"));
  h.Step(40);
  EXPECT_FALSE(loader_);
  EXPECT_EQ(events, (std::vector<std::string>{"scene:loading", "code:loading", "scene:bundles", "code:bundles"}));
  // The request for props_a was already out. No further dependency is requested once the loader is
  // gone.
  EXPECT_EQ(RequestedBundles(), std::vector<std::string>{"props_a"});
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty()) << "what arrived for nobody is unloaded";
}

TEST(BundleSceneLoaderLocalSceneTest, ABuiltInSceneLoadsWithoutBundlesAndItsProgressEstimate) {
  EngineHarness::Options o;
  // Half a second per frame makes the time-based estimate easy to follow: one frame is half of the
  // assumed second, and two frames use it up.
  o.frameDuration = 0.5;
  EngineHarness h(o);
  auto& web = engine::WebFake::Install();
  // The bundle address has no route. If the loader fell back to it, a request would appear in the
  // web fake and the last check would fail.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Loader", "components": [{"type": "BundleSceneLoader",
      "loadOnStart": false, "sceneName": "menu", "bundleURL": "never", "firstTryLocalScene": true}]}]})"));
  engine::Ref<BundleSceneLoader> loader = h.Find("Loader")->GetComponent<BundleSceneLoader>();
  loader->LoadScene();
  EXPECT_EQ(loader->progress(), 0.0f);
  h.Step();
  EXPECT_FLOAT_EQ(loader->progress(), 0.5f) << "half of the 1 s estimate";
  h.Step();
  // The estimate stops short of 1 so that a full bar is not shown before the scene is really
  // active.
  EXPECT_FLOAT_EQ(loader->progress(), 0.99f) << "after 1 s it waits at 0.99";
  ASSERT_TRUE(h.StepUntil([&] { return h.engine().scenes().GetActiveScene()->name() == "menu"; }, 10));
  EXPECT_TRUE(web.Requests().empty()) << "no bundle is touched";
}

}  // namespace
}  // namespace kivra::test
