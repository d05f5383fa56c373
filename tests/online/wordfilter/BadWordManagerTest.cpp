// The bad-word filter component and its shipped word list.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "online/wordfilter/BadWordManager.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace kivra::test {
namespace {

using TRX::Online::BadWordManager;

// Runs the filter component inside a headless engine, first with its default settings and the
// shipped word list, then with lists and a mask chosen by scene data. The component loads its
// words and hands them to a masker, which ReplaceAll and Contains consult.
TEST(BadWordManagerTest, TheShippedListMasksCommonProfanityButNotInnocentWords) {
  EngineHarness h;
  auto* filter = engine::GameObject::Create("BadWords")->AddComponent<BadWordManager>();
  EXPECT_GT(filter->masker().size(), 10u);
  EXPECT_EQ(filter->ReplaceAll("Shit Park"), "**** Park");
  EXPECT_EQ(filter->ReplaceAll("fucking loop"), "******* loop");
  EXPECT_EQ(filter->ReplaceAll("Classic Assassin Scunthorpe Cockpit"), "Classic Assassin Scunthorpe Cockpit");
  EXPECT_TRUE(filter->Contains("BULLSHIT"));
  EXPECT_FALSE(filter->Contains("Grand Canyon Express"));
}

TEST(BadWordManagerTest, SceneDataChoosesTheListsAndTheMask) {
  TempDir overlay("kivra-words");
  std::filesystem::create_directories(overlay.path() / "resources" / "Test");
  // The overlay must hold the list before the harness is built with it; the scene then names it
  // without the folder or the extension.
  std::ofstream(overlay.path() / "resources" / "Test" / "extra.txt") << "gosh\n";
  EngineHarness::Options options;
  options.overlays = {overlay.path()};
  EngineHarness h(options);
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Filter", "components": [
      {"type": "BadWordManager", "wordLists": ["Test/extra", "Test/missing"], "mask": "#"}]}]})"));
  auto* filter = engine::FindObjectOfType<BadWordManager>();
  ASSERT_NE(filter, nullptr);
  // Naming lists replaces the shipped one, so the second word passes unmasked, and the missing
  // list does not stop the other from working.
  EXPECT_EQ(filter->ReplaceAll("oh gosh, shit"), "oh ####, shit");
  EXPECT_TRUE(h.log().Contains("no word list 'Test/missing'"));
}

}  // namespace
}  // namespace kivra::test
