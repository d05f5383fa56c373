// Loaded bundles: the "same files already loaded" rule, assets by name, scenes by name through
// the scene manager, and unloading with the objects made from a bundle.

#include <gtest/gtest.h>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Asset.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/BundleFixtures.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::AssetBundle;

// Loads fixture bundles from memory into a running engine and follows them until they are
// unloaded. Load reports a failure but still returns the null pointer, so callers that need the
// bundle rely on it having loaded. The tests use a bundle as the source of text assets, prefabs or
// scenes, then call Unload with true or false to see what survives. Copies made from prefabs go
// only when a frame ends, so h.Step comes before those checks.
class BundleRegistryTest : public ::testing::Test {
 protected:
  AssetBundle* Load(const std::string& id, const std::string& label = "") {
    std::string error;
    AssetBundle* b = AssetBundle::LoadFromMemory(FixtureBundle(id), label.empty() ? id : label, error);
    EXPECT_NE(b, nullptr) << error;
    return b;
  }
  EngineHarness h;
};

TEST_F(BundleRegistryTest, TwoBundlesHoldingTheSameEntryAreNeverLoadedAtOnce) {
  engine::Ref<AssetBundle> first = Load("scenery_x");
  std::string error;
  // The two bundles have different ids, yet one shared entry name is enough for a refusal. The
  // error names the new bundle by its label and the one that already holds the entry.
  EXPECT_EQ(AssetBundle::LoadFromMemory(FixtureBundle("scenery_x_again"), "again", error), nullptr);
  EXPECT_EQ(error, "bundle 'again': entry 'prefabs/Tree.json' is already loaded from bundle 'scenery_x'");
  // A new label does not make it a different bundle: the id inside the file is compared.
  EXPECT_EQ(AssetBundle::LoadFromMemory(FixtureBundle("scenery_x"), "copy", error), nullptr);
  EXPECT_NE(error.find("a bundle with the id 'scenery_x' is already loaded"), std::string::npos) << error;
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);

  first->Unload(true);
  EXPECT_FALSE(first) << "a handle reads as none once its bundle is unloaded";
  // Unloading the first bundle frees its entry names, so the bundle refused above now loads.
  EXPECT_NE(AssetBundle::LoadFromMemory(FixtureBundle("scenery_x_again"), "again", error), nullptr) << error;
}

TEST_F(BundleRegistryTest, AssetsLoadByNameOnce) {
  AssetBundle* b = Load("scenery_x");
  engine::TextAsset* info = b->LoadText("Info");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->text(), "Scenery X: a pine forest.\n");
  // A second request gives back the same object instead of building another.
  EXPECT_EQ(b->LoadText("Info"), info);
  EXPECT_EQ(b->LoadText("Missing"), nullptr);
  engine::GameObject* tree = b->LoadPrefab("Tree");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->name(), "Tree");
  // These are full entry names with folder and extension, although LoadText and LoadPrefab above
  // take the short form.
  EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"prefabs/Tree.json", "resources/Info.txt"}));
  EXPECT_FALSE(b->isStreamedSceneAssetBundle());
}

TEST_F(BundleRegistryTest, UnloadingWithObjectsDestroysTheCopiesMadeFromItsPrefabs) {
  // Ground does not come from the bundle, so it must outlive the unloading.
  h.LoadSceneJson(R"({"objects": [{"name": "Ground"}]})");
  AssetBundle* b = Load("scenery_x");
  engine::Ref<engine::GameObject> copy = b->Instantiate("Tree");
  ASSERT_TRUE(copy);
  engine::Ref<engine::TextAsset> info = b->LoadText("Info");
  h.Step();
  // The copy is still there after a whole frame, so its later loss can only come from Unload.
  ASSERT_TRUE(copy);
  b->Unload(true);
  EXPECT_FALSE(info) << "assets loaded from it go with it";
  h.Step();
  EXPECT_FALSE(copy) << "objects made from its prefabs are destroyed at the end of the frame";
  EXPECT_NE(h.Find("Ground"), nullptr);
}

TEST_F(BundleRegistryTest, UnloadingWithoutObjectsKeepsWhatWasLoaded) {
  h.LoadSceneJson(R"({"objects": [{"name": "Ground"}]})");
  AssetBundle* b = Load("scenery_x");
  engine::Ref<engine::GameObject> copy = b->Instantiate("Tree");
  engine::Ref<engine::TextAsset> info = b->LoadText("Info");
  engine::Ref<AssetBundle> handle = b;
  // With false only the bundle itself goes: its handle turns empty, while the copy and the text
  // asset stay usable.
  b->Unload(false);
  // Two frames leave time for a destruction put off to the end of a frame to show itself.
  h.Step(2);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(copy);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->text(), "Scenery X: a pine forest.\n");
}

TEST_F(BundleRegistryTest, ScenesOfLoadedBundlesLoadByName) {
  h.LoadSceneJson(R"({"objects": [{"name": "Start"}]})");
  auto& scenes = h.engine().scenes();
  EXPECT_FALSE(scenes.CanLoad("bundle-ride"));
  // The label is a URL here, but the scene is still found by the name it has inside the bundle.
  AssetBundle* b = Load("ride_scene", "https://cdn.test/ride_scene");
  EXPECT_EQ(b->GetAllScenePaths(), std::vector<std::string>{"bundle-ride"});
  ASSERT_TRUE(scenes.LoadScene("bundle-ride"));
  h.Step();
  ASSERT_NE(scenes.GetActiveScene(), nullptr);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "bundle-ride");
  // A scene that came from a bundle reports -1 as its build index.
  EXPECT_EQ(scenes.GetActiveScene()->buildIndex(), -1);
  EXPECT_NE(h.Find("Canvas/Title"), nullptr);
  b->Unload(true);
  // Unloading also withdraws the scene's name from the scene manager.
  EXPECT_FALSE(scenes.CanLoad("bundle-ride"));
}

}  // namespace
}  // namespace kivra::test
