// Stored preferences across launches of the app on one data folder.

#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

TEST(PrefsRelaunchTest, SavedAndQuitValuesSurviveARelaunch) {
  EngineHarness h;
  engine::PlayerPrefs::SetInt("boots", 3);
  engine::PlayerPrefs::SetString("name", "park");
  engine::PlayerPrefs::Save();
  engine::PlayerPrefs::SetFloat("volume", 0.25f);  // saved by quitting
  h.Relaunch();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("boots"), 3);
  EXPECT_EQ(engine::PlayerPrefs::GetString("name"), "park");
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("volume"), 0.25f);
  // A key of another type reads as the default.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("name", -1), -1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("boots", "none"), "none");
}

TEST(PrefsRelaunchTest, SealedStoreSurvivesARelaunch) {
  EngineHarness h;
  h.engine().sealedPrefs().SetString("draft", "{\"ride\":1}");
  h.Relaunch();
  EXPECT_EQ(h.engine().sealedPrefs().GetString("draft"), "{\"ride\":1}");
}

}  // namespace
}  // namespace kivra::test
