// Track templates: laying and bending with the worked numbers (lengths, angles, prices,
// regeneration wrap), the standard properties and the content version of every template.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BuilderSceneFixture.h"
#include "builder/ContentVersion.h"
#include "builder/TrackTemplateCustom.h"
#include "builder/TrackTemplateLevel.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"

namespace kivra::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
using TRX::TrackTemplateInstance;

// The angle comes back in the range from 0 to 360, so a quarter turn to the left reads 270 and not
// -90.
float Yaw(const track::TrackPose& p) { return p.rotation.eulerAngles().y; }

TEST_F(BuilderSceneTest, PricesAreTheTruncatedLengthsTimesFifty) {
  TrackTemplateInstance* hill = Add("hill");
  ASSERT_EQ(hill->Pieces().size(), 2u);
  // Update follows each new end so that the piece is measured again before GetPrice reads its
  // length.
  auto set = [](track::TrackPiece* p, float length) {
    p->SetRelativeEnd({0, 0, length}, Quaternion::identity);
    p->Update();
  };
  set(hill->Pieces()[0], 3.5f);
  set(hill->Pieces()[1], 4.5f);
  // Each piece is cut to whole units before the sum: 3.5 gives 3 and 4.5 gives 4, so 7 * 50 = 350.
  // Adding the lengths first would give 8 * 50 = 400.
  EXPECT_EQ(hill->GetPrice(), 150 + 200);
  set(hill->Pieces()[1], 12.9f);
  EXPECT_EQ(hill->GetPrice(), 150 + 600);
  set(hill->Pieces()[1], 13.0f);  // measured exactly: never 12.99999
  // Truncation makes a tiny measuring error cost a full unit: 12.99999 would be cut to 12 and
  // priced at 600 instead of 650.
  EXPECT_EQ(hill->GetPrice(), 150 + 650);
  EXPECT_EQ(hill->Pieces()[1]->gameObject()->name(), "hill_1");
}

TEST_F(BuilderSceneTest, EachTemplateLaysItsPiecesFromTheBaseTrackEnd) {
  // The base track ends at (0, 0, 10) heading +z.
  struct Case {
    const char* id;
    size_t pieces;
    Vector3 end;
    float yaw;
  };
  // The ends are world positions and include the base track's 10 units: custom and level are laid
  // 25 long and therefore end at z 35.
  const std::vector<Case> cases = {
      {"straight", 1, {0, 0, 20}, 0}, {"turn", 1, {10, 0, 20}, 90}, {"turnleft", 1, {-10, 0, 20}, 270},
      {"hill", 2, {0, 0, 30}, 0},     {"loop", 4, {2, 0, 10}, 0},   {"lift", 1, {0, 8, 26}, 0},
      {"brake", 1, {0, 0, 20}, 0},    {"custom", 1, {0, 0, 35}, 0}, {"level", 1, {0, 0, 35}, 0},
  };
  for (const Case& c : cases) {
    // Each Add replaces the preview of the round before, so every template starts from the base
    // track and not from the previous case.
    TrackTemplateInstance* inst = Add(c.id);
    ASSERT_NE(inst, nullptr) << c.id;
    EXPECT_EQ(inst->Pieces().size(), c.pieces) << c.id;
    const track::TrackPose end = inst->GetLastTrack()->GetAbsoluteEnd();
    EXPECT_LT(Vector3::Distance(end.position, c.end), 1e-3f) << c.id << " " << end.position;
    EXPECT_LT(Quaternion::Angle(end.rotation, Quaternion::Euler(0, c.yaw, 0)), 0.05f) << c.id;
    EXPECT_EQ(inst->GetFirstTrack()->GetPrevious(), bm->baseTrack.get()) << c.id;
  }
  // The loop goes over the top: 12 up, upside down.
  TrackTemplateInstance* loop = Add("loop");
  // The second of the four pieces ends at the top, halfway through the sideways shift of 2 that
  // the whole loop makes, hence x 1.
  EXPECT_EQ(loop->Pieces()[1]->GetAbsoluteEndPosition(), Vector3(1, 12, 10));
}

TEST_F(BuilderSceneTest, SpeedAndBrakeSetTheZonesOfEveryPiece) {
  struct Case {
    const char* tmpl;
    const char* property;
    float value;
    track::TrackForceZone acceleration, brakes;
  };
  // Speed changes only the target, 8.5 at 0.5 and 16 at 1, with the force fixed at 11. Brake does
  // the reverse: its force goes from 1 to 11 while the target stays 1.
  const std::vector<Case> cases = {
      {"hill", "speed", 1.0f, {11, 16}, {0, 0}},   {"hill", "speed", 0.5f, {11, 8.5f}, {0, 0}},
      {"brake", "brake", 0.0f, {1, 1}, {1, 1}},    {"brake", "brake", 0.5f, {1, 1}, {11, 1}},
      {"hill", "brake", 0.7f, {11, 8.5f}, {0, 0}},  // a template without that property: nothing changes
  };
  for (const Case& c : cases) {
    TrackTemplateInstance* inst = Add(c.tmpl);
    // Writing speed first gives the last row a known zone to compare with: hill has no brake
    // property, so 11 and 8.5 must still be there afterwards.
    inst->SetPropertyById("speed", 0.5f);
    inst->SetPropertyById(c.property, c.value);
    for (track::TrackPiece* p : inst->Pieces()) {
      EXPECT_FLOAT_EQ(p->acceleration.maxForce, c.acceleration.maxForce) << c.property << c.value;
      EXPECT_FLOAT_EQ(p->acceleration.targetSpeed, c.acceleration.targetSpeed) << c.property << c.value;
      EXPECT_FLOAT_EQ(p->brakes.maxForce, c.brakes.maxForce) << c.property << c.value;
      EXPECT_FLOAT_EQ(p->brakes.targetSpeed, c.brakes.targetSpeed) << c.property << c.value;
    }
  }
  // The property list can be asked of the template alone, with no instance.
  EXPECT_EQ(bm->GetTrackTemplate("brake")->OnGetProperties(nullptr).front()->displayName, "Brake Power");
}

TEST_F(BuilderSceneTest, CustomPropertiesBendAroundTheLaidAngles) {
  TrackTemplateInstance* inst = Add("custom");
  // The bend and the shim are kept on the template, not on the instance, so the checks on them
  // further down read the template after a property was set on the instance.
  auto* tmpl = dynamic_cast<TRX::TrackTemplateCustom*>(inst->GetTemplate());
  ASSERT_NE(tmpl, nullptr);
  const auto props = inst->GetProperties();
  ASSERT_EQ(props.size(), 5u);
  EXPECT_EQ(props[0]->id, "custom_length");
  EXPECT_EQ(props[1]->displayName, "Corner LEFT/RIGHT");
  EXPECT_TRUE(props[3]->previewMode);
  EXPECT_FALSE(props[4]->previewMode);
  // An unset property reads as -1, outside the slider's range, because 0 is a real setting: a full
  // turn to one side.
  EXPECT_FLOAT_EQ(inst->GetPropertyValue("custom_corner"), -1.0f);  // never set
  track::TrackPiece* piece = inst->GetFirstTrack();
  const Vector3 start = piece->GetAbsoluteStartPosition();

  // The slider's 0, 0.5 and 1 stand for lengths of 5, 25 and 45.
  inst->SetPropertyById("custom_length", 0.5f);  // shim 25, no bend: straight ahead
  EXPECT_EQ(piece->GetAbsoluteEndPosition(), start + Vector3(0, 0, 25));
  EXPECT_DOUBLE_EQ(piece->GetLength(), 25.0);
  inst->SetPropertyById("custom_length", 0.0f);
  EXPECT_DOUBLE_EQ(piece->GetLength(), 5.0);
  inst->SetPropertyById("custom_length", 1.0f);
  EXPECT_DOUBLE_EQ(piece->GetLength(), 45.0);
  EXPECT_EQ(inst->GetPrice(), 45 * 50);

  // Corner 0 turns the end 90 degrees to the negative yaw side, 1 to the positive side.
  inst->SetPropertyById("custom_length", 0.5f);
  inst->SetPropertyById("custom_corner", 0.0f);
  EXPECT_NEAR(Yaw(piece->GetAbsoluteEnd()), 270.0f, 1e-3);
  // The end lies half the shim along the start heading and half along the end heading: 12.5
  // towards +z and 12.5 towards -x.
  EXPECT_EQ(piece->GetAbsoluteEndPosition(), start + Vector3(-12.5f, 0, 12.5f));
  inst->SetPropertyById("custom_corner", 1.0f);
  EXPECT_NEAR(Yaw(piece->GetAbsoluteEnd()), 90.0f, 1e-3);
  // The middle of the slider means no bend, which takes the corner out before the other two axes
  // are tried.
  inst->SetPropertyById("custom_corner", 0.5f);
  // Tilt rolls, up/down pitches (x positive is nose down).
  inst->SetPropertyById("custom_tilt", 0.25f);
  // Tilt runs against the slider: (0.5 - 0.25) * 180 = 45, whereas corner grows with it, from -90
  // at 0 to 90 at 1.
  EXPECT_NEAR(tmpl->bend.z, 45.0f, 1e-4);
  inst->SetPropertyById("custom_updown", 1.0f);
  EXPECT_NEAR(tmpl->bend.x, -90.0f, 1e-4);
  EXPECT_GT(piece->GetAbsoluteEndPosition().y, start.y);
  EXPECT_FLOAT_EQ(inst->GetPropertyValue("custom_updown"), 1.0f);
}

TEST_F(BuilderSceneTest, RegenerationWrapsTheLaidAngles) {
  // The base track ends pitched to Euler x 350 (10 degrees nose up).
  bm->baseTrack->SetRelativeEnd({0, 0, 10}, Quaternion::Euler(350, 0, 0));
  // The base track needs its Update before the next Add, since the new piece takes its start pose
  // from this end.
  bm->baseTrack->Update();
  auto* custom = dynamic_cast<TRX::TrackTemplateCustom*>(bm->GetTrackTemplate("custom"));
  Add("custom");
  // The laid angle is kept as 350 - 360 = -10, so that bends are added to a small angle around
  // zero and not to nearly a full turn.
  EXPECT_NEAR(custom->bendRef.x, -10.0f, 1e-3);
  EXPECT_NEAR(custom->bendRef.y, 0.0f, 1e-3);
  EXPECT_EQ(custom->shim, Vector3(0, 0, 25));
  EXPECT_FLOAT_EQ(TRX::WrapAngle(350.0f), -10.0f);
  // The range includes -180 but not 180, so each direction has exactly one value.
  EXPECT_FLOAT_EQ(TRX::WrapAngle(180.0f), -180.0f);
  EXPECT_FLOAT_EQ(TRX::WrapAngle(-190.0f), 170.0f);

  // A level piece laid there ends level at the laid heading.
  TrackTemplateInstance* level = Add("level");
  track::TrackPiece* piece = level->GetFirstTrack();
  EXPECT_LT(Quaternion::Angle(piece->GetAbsoluteEnd().rotation, Quaternion::identity), 1e-2f);
  level->SetPropertyById("custom_length", 1.0f);
  // The end is the start plus the mean of 45 units along the pitched start and 45 along level +z.
  // With 10 degrees nose up that is about 3.9 up and 44.7 forward.
  EXPECT_NEAR(Vector3::Distance(
                  piece->GetAbsoluteEndPosition(),
                  piece->GetAbsoluteStartPosition() +
                      Vector3::Lerp(piece->GetAbsoluteStart().rotation * Vector3(0, 0, 45), Vector3(0, 0, 45), 0.5f)),
              0.0f, 1e-3);
}

TEST_F(BuilderSceneTest, BendingBackwardsMovesTheStartAndThePieceBefore) {
  TrackTemplateInstance* straight = AddAndBuild("straight");
  TrackTemplateInstance* inst = Add("custom");
  auto* tmpl = dynamic_cast<TRX::TrackTemplateCustom*>(inst->GetTemplate());
  // With -1 the end stays fixed and the start moves, the reverse of the usual direction.
  tmpl->workDirection = -1;
  track::TrackPiece* piece = inst->GetFirstTrack();
  const track::TrackPose end = piece->GetAbsoluteEnd();
  tmpl->shim = Vector3(0, 0, 10);
  // The piece was laid from z 20 to 45. With a shim of 10 and no bend its start moves to 35, and
  // the end of the straight before it has to follow from 20 to 35, or the track would have a gap.
  tmpl->Bend(piece, Vector3(0, 0, 0));
  EXPECT_EQ(piece->GetAbsoluteEndPosition(), end.position);
  EXPECT_EQ(piece->GetAbsoluteStartPosition(), end.position - Vector3(0, 0, 10));
  EXPECT_EQ(straight->GetLastTrack()->GetAbsoluteEndPosition(), piece->GetAbsoluteStartPosition());
}

TEST(TrackTemplateAssetsTest, EveryTemplateIsOpenableByThisRuntime) {
  const std::filesystem::path dir = std::filesystem::path(KIVRA_SOURCE_DIR) / "assets/prefabs/TrackTemplates";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path());
    const engine::Json doc = engine::Json::parse(in);
    for (const auto& c : doc["root"]["components"]) {
      // Components without a version of their own are skipped and do not add to the count.
      if (!c.contains("contentVersion")) continue;
      EXPECT_LE(c["contentVersion"].get<int>(), TRX::kRuntimeContentVersion) << entry.path();
      ++count;
    }
    // Bending templates have exactly one prototype piece: Bend shapes the first, Regen reads the last.
    const std::string type = doc["root"]["components"][0]["type"];
    // Plain templates are left out because they may hold several pieces, as hill does with two and
    // loop with four.
    if (type != "TrackTemplate") {
      EXPECT_EQ(doc["root"]["children"].size(), 1u) << entry.path();
    }
  }
  // The fixed count keeps the test from passing on an empty folder, and has to be raised when a
  // template is added.
  EXPECT_EQ(count, 9);
}

}  // namespace
}  // namespace kivra::test
