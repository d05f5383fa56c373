// The builder's static entry: OpenTRX with each mode and origin, the hand-over record and the
// outcome flags the menus read back.

#include <gtest/gtest.h>

#include "builder/BuilderManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using TRX::BuilderManager;
using TRX::Online::TRXO_RIDE_DATA;

// Drives the static entry points of BuilderManager and checks what they leave in its statics, in
// the active scene and in the log. OpenTRX stores the ride, the play flag and the origin at once,
// so those are checked straight after the call. The scene change and the session's own work need
// frames, so checks on them follow h.Step. The hand-over record is absent until a session has made
// it, and its flags come from the same statics that a save sets.
std::string ActiveScene(EngineHarness& h) { return h.engine().scenes().GetActiveScene()->name(); }

TEST(BuilderEntryTest, OpenTRXKeepsTheRideModeAndOriginAndLoadsTheBuilder) {
  EngineHarness h;
  EXPECT_FALSE(BuilderManager::GetTRXOutput());  // before any session
  struct Case {
    bool withRide;
    bool play;
    std::optional<std::string> from;
    std::string stored;
  };
  const std::vector<Case> cases = {{false, false, "featured", "featured"},
                                   {true, true, "myrides", "myrides"},
                                   {true, false, "favs", "favs"},
                                   {true, true, std::nullopt, ""}};
  for (const Case& c : cases) {
    // Leftovers are planted in every round, so the checks below show that OpenTRX itself clears
    // the changed flag and the import text.
    BuilderManager::statics().o_wasChanged = true;
    BuilderManager::statics().c_importJson = "{}";
    auto ride = c.withRide ? std::make_shared<TRXO_RIDE_DATA>() : nullptr;
    BuilderManager::OpenTRX(ride, c.play, c.from);
    const BuilderManager::Statics& s = BuilderManager::statics();
    EXPECT_EQ(s._rideData, ride);
    EXPECT_FALSE(s.c_importJson.has_value());
    EXPECT_EQ(s.c_playMode, c.play);
    // A missing origin is stored as an empty string, as the last case shows.
    EXPECT_EQ(s.c_openFrom, c.stored);
    EXPECT_FALSE(s.o_wasChanged);
    h.Step();
    EXPECT_EQ(ActiveScene(h), "trx");
  }
}

TEST(BuilderEntryTest, TheHandOverRecordIsTheSessionsOwn) {
  EngineHarness h;
  BuilderManager::OpenTRX(nullptr, false, "featured");
  EXPECT_FALSE(BuilderManager::GetTRXOutput());  // until the session made its record
  // One frame is enough for the scene's name to change, as the test above shows; the session gets
  // six to make its record.
  h.Step(6);
  auto out = BuilderManager::GetTRXOutput();
  ASSERT_TRUE(out);
  EXPECT_EQ(out->rideData, BuilderManager::GetRideData());
  EXPECT_FALSE(BuilderManager::statics().c_importJson.has_value());  // a new ride keeps none
  // The outcome flags as a save sets them, then cleared by the menu.
  BuilderManager::statics().o_wasChanged = true;
  BuilderManager::statics().o_wasCached = true;
  // The record is fetched again after each change so that the checks read the flags as they stand
  // now.
  out = BuilderManager::GetTRXOutput();
  EXPECT_TRUE(out->wasChanged);
  EXPECT_TRUE(out->wasCached);
  BuilderManager::ClearTRXOutput();
  out = BuilderManager::GetTRXOutput();
  EXPECT_FALSE(out->wasChanged);
  EXPECT_FALSE(out->wasCached);
  // Clearing resets the two outcome flags but keeps the ride.
  EXPECT_EQ(out->rideData, BuilderManager::GetRideData());
}

TEST(BuilderEntryTest, ReloadKeepsTheChosenJsonAndAPlayRideOpensInPlay) {
  EngineHarness h;
  auto ride = std::make_shared<TRXO_RIDE_DATA>();
  // One built piece and a name, so the session must end up with a track count of 1 and the name
  // "Zoom".
  ride->jsonData =
      R"({"instances":[{"templateId":"straight","ps":1,"instanceConfig":{"speed":1.0}}],"rideName":"Zoom"})";
  BuilderManager::OpenTRX(ride, true, "featured");
  h.Step(6);
  auto* bm = engine::FindObjectOfType<BuilderManager>();
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->GetViewMode(), TRX::TRXViewMode::Play);
  EXPECT_EQ(bm->rideName, "Zoom");
  EXPECT_EQ(bm->GetTrackCount(), 1);
  EXPECT_TRUE(bm->IsLoadedScene());
  // OpenTRX leaves the import text empty, while a reload carries the ride's text over in it and
  // keeps the same ride object.
  BuilderManager::ReloadTRX();
  h.Step(6);
  EXPECT_EQ(BuilderManager::statics().c_importJson, ride->jsonData);
  EXPECT_EQ(BuilderManager::GetRideData(), ride);
  // The manager is looked up again because bm was found before the scene was reloaded.
  EXPECT_EQ(engine::FindObjectOfType<BuilderManager>()->GetTrackCount(), 1);
}

TEST(BuilderEntryTest, ARideThatCannotBeReadLeavesForTheMenu) {
  EngineHarness h;
  auto ride = std::make_shared<TRXO_RIDE_DATA>();
  // The text is cut short, so parsing fails and the session goes to the menu, not to an empty
  // builder.
  ride->jsonData = "{broken";
  BuilderManager::OpenTRX(ride, true, "featured");
  h.Step(6);
  EXPECT_EQ(ActiveScene(h), "menu");
  EXPECT_TRUE(h.log().Contains("Saved ride not readable"));
}

TEST(BuilderEntryTest, ARideForANewerAppGoesToTheUpgradeScene) {
  EngineHarness h;
  auto ride = std::make_shared<TRXO_RIDE_DATA>();
  // One above the runtime version is the smallest value that counts as newer.
  ride->minCompatibility = BuilderManager::GetRuntimeVersion() + 1;
  BuilderManager::OpenTRX(ride, false, "myrides");
  h.Step(6);
  // The upgrade scene is not shipped yet: the load is asked for and refused.
  EXPECT_TRUE(h.log().Contains("trx_upgrade"));
}

}  // namespace
}  // namespace kivra::test
