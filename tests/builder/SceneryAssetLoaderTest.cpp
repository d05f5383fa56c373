// Loading scenery and prop bundles: single and list loads from the sample bundles (served from
// a folder), the progress handle, a failure in the middle of a list, built-in folders, objects
// made from bundles, unloading, and loads that end after their builder has gone.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "builder/scenery/AggregatedProgress.h"
#include "builder/scenery/SceneryAssetLoader.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/web/WebTransport.h"
#include "services/bundleserver/BundleServer.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using TRX::AggregatedProgress;
using TRX::SceneryAssetLoader;

// What a load answered.
struct Answer {
  // A counter rather than a flag, so that a callback that runs twice shows up.
  int done = 0;
  std::vector<std::string> failures;
};

class SceneryAssetLoaderTest : public ::testing::Test {
 protected:
  // The harness member is built before this body runs, so the bundle server gets its folder with
  // the engine already up and before a test can start a load.
  SceneryAssetLoaderTest() { services::BundleServer::Current().SetFolder(KIVRA_SAMPLE_BUNDLES); }

  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return h.StepUntilNetworked(done, maxFrames);
  }

  // Both callbacks hold a reference to the answer and run in later frames, so the answer has to
  // outlive the load or its cancellation.
  std::shared_ptr<AggregatedProgress> LoadList(std::vector<std::string> names, Answer& answer) {
    return SceneryAssetLoader::LoadBundlesAsync(
        std::move(names), [&answer] { ++answer.done; },
        [&answer](const std::string& text) { answer.failures.push_back(text); });
  }

  EngineHarness h;
};

TEST_F(SceneryAssetLoaderTest, AListLoadsOneBundleAfterAnotherWithItsProgressAndLogs) {
  Answer answer;
  auto handle = LoadList({"props_nature", "scenery_desert"}, answer);
  // The handle comes back before the load ends: the total is known at once, while done is still
  // false.
  EXPECT_FLOAT_EQ(handle->totalCount, 2.0f);
  EXPECT_FALSE(handle->done);
  // Waiting for either outcome lets a failed load end the wait at once instead of using up all 600
  // frames.
  ASSERT_TRUE(StepUntil([&] { return answer.done > 0 || !answer.failures.empty(); }));
  EXPECT_EQ(answer.done, 1);
  EXPECT_TRUE(answer.failures.empty());
  EXPECT_TRUE(handle->done);
  EXPECT_FLOAT_EQ(handle->step, 2.0f);
  EXPECT_FLOAT_EQ(handle->GetProgress(), 1.0f);
  EXPECT_TRUE(SceneryAssetLoader::IsBundleLoaded("props_nature"));
  EXPECT_TRUE(SceneryAssetLoader::IsBundleLoaded("scenery_desert"));
  EXPECT_EQ(SceneryAssetLoader::LoadedBundleCount(), 2);
  for (const char* line :
       {"START BUNDLE DOWNLOAD: props_nature", "DONE BUNDLE DOWNLOAD: props_nature",
        "START BUNDLE DOWNLOAD: scenery_desert", "DONE BUNDLE DOWNLOAD: scenery_desert", "PROGRESS: 0[0/2]"})
    EXPECT_TRUE(h.log().Contains(line)) << line;
}

TEST_F(SceneryAssetLoaderTest, AListOfLoadedBundlesFinishesAfterOneFrameAndDownloadsNothing) {
  Answer first;
  LoadList({"props_city"}, first);
  ASSERT_TRUE(StepUntil([&] { return first.done > 0; }));
  Answer again;
  // The second name is a built-in folder, which counts as loaded without a download, so both steps
  // are counted before the call returns.
  auto handle = LoadList({"props_city", "Resources/SceneryLocations/_stock/"}, again);
  EXPECT_FLOAT_EQ(handle->step, 2.0f);  // both were loaded already
  EXPECT_EQ(again.done, 0);             // done comes at the end of the frame
  // Because done waits for the frame, the caller already holds the handle when its callback runs,
  // even if there was nothing to load.
  h.Step();
  EXPECT_EQ(again.done, 1);
  EXPECT_FLOAT_EQ(handle->step, handle->totalCount);
}

TEST_F(SceneryAssetLoaderTest, AFailureStopsTheListAtThatName) {
  Answer answer;
  auto handle = LoadList({"props_fair", "props_missing", "props_city"}, answer);
  ASSERT_TRUE(StepUntil([&] { return !answer.failures.empty(); }));
  // The extra frames give the list time to go on by mistake. After them there must still be one
  // failure and no done call.
  h.Step(5);
  EXPECT_EQ(answer.failures.size(), 1u);
  EXPECT_EQ(answer.done, 0);
  // A failed list leaves its handle unfinished, so code that polls only the handle would wait
  // forever; the failure callback is what reports the end.
  EXPECT_FALSE(handle->done);
  EXPECT_TRUE(SceneryAssetLoader::IsBundleLoaded("props_fair"));  // loaded before the failure, kept
  EXPECT_FALSE(SceneryAssetLoader::IsBundleLoaded("props_missing"));
  EXPECT_FALSE(h.log().Contains("START BUNDLE DOWNLOAD: props_city"));  // never requested
  EXPECT_FALSE(SceneryAssetLoader::IsBundleLoaded("props_city"));
}

TEST_F(SceneryAssetLoaderTest, ObjectsComeFromLoadedBundlesAndBuiltInFolders) {
  // Not loaded yet: an error and no object.
  EXPECT_EQ(SceneryAssetLoader::InstantiateScenery("props_nature", "tree01", engine::Vector3::zero), nullptr);
  EXPECT_TRUE(h.log().Contains(SceneryAssetLoader::kNotLoaded));
  Answer answer;
  auto progress = SceneryAssetLoader::LoadBundleAsync(
      "props_nature", [&answer] { ++answer.done; }, nullptr);
  // A handle means that a load is running. The same call returns null further down, once the
  // bundle is in the table.
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(StepUntil([&] { return answer.done > 0; }));
  engine::GameObject* tree = SceneryAssetLoader::InstantiateScenery("props_nature", "tree01", engine::Vector3(1, 2, 3));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->name(), "tree01");
  EXPECT_EQ(tree->transform()->position(), engine::Vector3(1, 2, 3));
  // A loaded bundle without the asked object gives null as well, so callers have to check the
  // result even after a successful load.
  EXPECT_EQ(SceneryAssetLoader::InstantiateScenery("props_nature", "no-such-prop", engine::Vector3::zero), nullptr);
  // Loaded already: done at once and no handle.
  EXPECT_EQ(SceneryAssetLoader::LoadBundleAsync(
                "props_nature", [&answer] { ++answer.done; }, nullptr),
            nullptr);
  // No frame was stepped since the call, so the count of 2 shows that a single load of a loaded
  // bundle calls done from inside the call, unlike a list.
  EXPECT_EQ(answer.done, 2);
  // A built-in folder with or without its closing "/" is the same folder.
  for (const char* folder : {"Resources/SceneryLocations/_stock/", "Resources/SceneryLocations/_stock"}) {
    EXPECT_TRUE(SceneryAssetLoader::IsBundleLoaded(folder));
    EXPECT_TRUE(SceneryAssetLoader::IsBundleCached(folder));
    engine::GameObject* stock = SceneryAssetLoader::InstantiateScenery(folder, "_stock", engine::Vector3::zero);
    ASSERT_NE(stock, nullptr) << folder;
    // The child shows that the folder's real prefab was built and not just an empty object with
    // the right name.
    EXPECT_NE(stock->FindChild("Terrain"), nullptr);
  }
  // A pack without a bundle name: its props are built-in resources, nothing is downloaded.
  EXPECT_TRUE(SceneryAssetLoader::IsBundleLoaded(""));
  EXPECT_EQ(SceneryAssetLoader::LoadBundleAsync(
                "", [&answer] { ++answer.done; }, nullptr),
            nullptr);
  EXPECT_EQ(answer.done, 3);
  EXPECT_NE(SceneryAssetLoader::InstantiateScenery("", "SceneryLocations/_stock/_stock", engine::Vector3::zero),
            nullptr);
}

TEST_F(SceneryAssetLoaderTest, UnloadingEmptiesTheTableAndDestroysTheObjectsWhileTheCacheKeepsTheFile) {
  Answer answer;
  LoadList({"props_fair"}, answer);
  ASSERT_TRUE(StepUntil([&] { return answer.done > 0; }));
  // The Ref turns false when its object is destroyed. A raw pointer would dangle after the unload
  // and could not be tested.
  engine::Ref<engine::GameObject> tent(
      SceneryAssetLoader::InstantiateScenery("props_fair", "tent01", engine::Vector3::zero));
  ASSERT_TRUE(tent);
  SceneryAssetLoader::UnloadBundles();
  // The checks come after a full frame, so objects whose destruction waits for the frame's end are
  // gone by then.
  h.Step();
  EXPECT_FALSE(SceneryAssetLoader::IsBundleLoaded("props_fair"));
  // Loaded and cached are separate states: the unload clears the first and leaves the second, so
  // code must not take a cached bundle for one it can instantiate from.
  EXPECT_TRUE(SceneryAssetLoader::IsBundleCached("props_fair"));
  EXPECT_FALSE(tent);
  // The engine's own list is checked too, since the loader's table could be empty while a bundle
  // stayed open.
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  // It loads again (from the cache).
  Answer again;
  LoadList({"props_fair"}, again);
  ASSERT_TRUE(StepUntil([&] { return again.done > 0; }));
  EXPECT_TRUE(SceneryAssetLoader::IsBundleLoaded("props_fair"));
}

TEST_F(SceneryAssetLoaderTest, ABundleThatArrivesAfterTheUnloadStaysOutAndNothingIsCalled) {
  Answer answer;
  auto handle = LoadList({"props_nature", "props_city"}, answer);
  Answer single;
  // This load does not belong to the list's handle, so Cancel does not reach it. Only the unload
  // can keep its callbacks from running.
  SceneryAssetLoader::LoadBundleAsync(
      "scenery_desert", [&single] { ++single.done; },
      [&single](const std::string& text) { single.failures.push_back(text); });
  // The builder goes while the loads run: its download manager cancels the list and unloads.
  handle->Cancel();
  // Neither load has had a frame since it was started, so both are still open at this point.
  SceneryAssetLoader::UnloadBundles();
  // The test waits until no request is active, so that late answers really arrive; checking
  // earlier would pass without testing them. The ten frames after it leave time for work that
  // follows an answer.
  StepUntil([] { return engine::WebTransport::Current().activeRequests() == 0; });
  h.Step(10);
  EXPECT_EQ(answer.done, 0);
  EXPECT_TRUE(answer.failures.empty());
  EXPECT_EQ(single.done, 0);
  EXPECT_TRUE(single.failures.empty());
  EXPECT_EQ(SceneryAssetLoader::LoadedBundleCount(), 0);
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_FALSE(h.log().Contains("START BUNDLE DOWNLOAD: props_city"));
}

TEST(AggregatedProgressTest, TheRunningLoadsFractionIsAddedWhole) {
  // A progress whose fraction the test sets by hand, so the sums below do not depend on a real
  // download.
  struct Fixed : ZT::AssetBundles::API::Progress {
    float value = 0;
    float GetProgress() const override { return value; }
  };
  auto running = std::make_shared<Fixed>();
  AggregatedProgress p;
  p.totalCount = 2;
  EXPECT_EQ(p.GetProgress(), 0.0f);  // no running load
  p.current = running;
  running->value = 0.5f;
  // The value is step / totalCount plus the running fraction: 0/2 + 0.5 = 0.5. The fraction itself
  // is not divided by the total.
  EXPECT_FLOAT_EQ(p.GetProgress(), 0.5f);
  p.step = 1;
  running->value = 0.75f;
  // Here 1/2 + 0.75 = 1.25, so a caller that needs a range of 0 to 1 has to clamp the value while
  // the list runs.
  EXPECT_FLOAT_EQ(p.GetProgress(), 1.25f);  // passes 1 during the second load
  p.done = true;
  // Once done is set the sum no longer counts, and the value is 1 although step is still 1 of 2.
  EXPECT_FLOAT_EQ(p.GetProgress(), 1.0f);
}

}  // namespace
}  // namespace kivra::test
