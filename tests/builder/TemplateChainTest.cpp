// The template chain: previews, building, the loop back into the station, deletion at the
// tail, the selection, the floor and the cash reserved for pieces.

#include <gtest/gtest.h>

#include "BuilderSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Renderer.h"
#include "track/TrackCart.h"

namespace kivra::test {
namespace {

using engine::Vector3;
using TRX::TrackTemplateInstance;

TEST_F(BuilderSceneTest, TheSceneHoldsTheTemplatesAndAnOpenCircuit) {
  for (const char* id : {"straight", "turn", "turnleft", "hill", "loop", "lift", "brake", "custom", "level"})
    EXPECT_NE(bm->GetTrackTemplate(id), nullptr) << id;
  EXPECT_EQ(bm->GetTrackTemplate("STRAIGHT"), bm->GetTrackTemplate("straight"));
  EXPECT_EQ(bm->GetTrackTemplates("custom", true).size(), 2u);
  EXPECT_EQ(bm->GetTrackTemplates("", true).size(), 9u);
  bm->GetTrackTemplate("loop")->active = false;
  EXPECT_EQ(bm->GetTrackTemplates("", true).size(), 8u);
  EXPECT_EQ(bm->GetTrackTemplates("", false).size(), 9u);
  EXPECT_FALSE(bm->IsRideLoopedToStart());
  EXPECT_EQ(bm->GetScenery(), "_stock");
  EXPECT_EQ(bm->GetViewMode(), TRX::TRXViewMode::Editor);
  EXPECT_FALSE(bm->IsDirty());
  // Prototype pieces are not drawn.
  auto* proto = bm->GetTrackTemplate("straight")->GetTrackStart();
  EXPECT_FALSE(proto->GetComponent<engine::Renderer>()->enabled());
}

TEST_F(BuilderSceneTest, AddingLaysAPreviewAfterTheLastBuiltPiece) {
  TrackTemplateInstance* inst = Add("straight");
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->gameObject()->name(), "straight(0)");
  EXPECT_TRUE(inst->IsPreview());
  EXPECT_EQ(bm->GetSelectedInstance(), inst);
  EXPECT_EQ(inst->GetConnectedToTrack(), bm->baseTrack.get());
  track::TrackPiece* piece = inst->GetFirstTrack();
  EXPECT_EQ(piece, inst->GetLastTrack());
  EXPECT_EQ(piece->gameObject()->name(), "straight_0");
  EXPECT_EQ(bm->baseTrack->GetNext(), piece);
  EXPECT_EQ(piece->GetPrevious(), bm->baseTrack.get());
  EXPECT_EQ(piece->GetAbsoluteStartPosition(), Vector3(0, 0, 10));
  EXPECT_EQ(piece->GetAbsoluteEndPosition(), Vector3(0, 0, 20));
  EXPECT_EQ(inst->GetPrice(), 500);
  // The prototype's marker is copied as an empty "marker" child at the same local place.
  engine::GameObject* marker = piece->gameObject()->FindChild("marker");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform()->localPosition(), Vector3(3, 0, 5));
  // The clone inherits the base track's zone until a standard property is written.
  EXPECT_FLOAT_EQ(piece->acceleration.targetSpeed, 8.5f);

  // Another template replaces the preview; the replaced one is empty until the frame ends and
  // still counts in the next name.
  TrackTemplateInstance* turn = Add("turn");
  EXPECT_EQ(turn->gameObject()->name(), "turn(1)");
  EXPECT_TRUE(inst->IsEmpty());
  EXPECT_EQ(bm->GetLastInstance(true), turn);
  EXPECT_EQ(bm->baseTrack->GetNext(), turn->GetFirstTrack());
  EXPECT_EQ(Reserved(), 0);  // previews reserve nothing
  h.Step();
  EXPECT_EQ(bm->GetTrackCount(), 1);
}

TEST_F(BuilderSceneTest, BuildingNeedsAPreviewInsideTheBoundary) {
  EXPECT_EQ(bm->CanBuildCurrentInstance(), "No template created");
  AddAndBuild("straight");
  EXPECT_EQ(bm->CanBuildCurrentInstance(), "No template created");  // built, not a preview
  Add("straight");
  bm->editorBoundry->GetComponent<engine::BoxCollider>()->size = Vector3(10, 10, 10);
  EXPECT_EQ(bm->CanBuildCurrentInstance(), "Track out of area");
  bm->BuildCurrentInstance(false);
  EXPECT_TRUE(bm->GetSelectedInstance()->IsPreview());
  bm->editorBoundry->SetActive(false);  // an inactive boundary lets every position pass
  EXPECT_EQ(bm->CanBuildCurrentInstance(), "");
  bm->BuildCurrentInstance(false);
  EXPECT_TRUE(bm->GetSelectedInstance()->IsBuild());
  EXPECT_TRUE(bm->IsDirty());
}

TEST_F(BuilderSceneTest, TheCircuitClosesIntoTheStationWhichStaysPut) {
  track::TrackPiece* station = bm->endTrack.get();
  const track::TrackPose stationEnd = station->GetAbsoluteEnd();
  BuildCircuit();
  ASSERT_TRUE(bm->IsRideLoopedToStart());
  track::TrackPiece* last = bm->GetLastBuildTrack();
  EXPECT_EQ(station->GetPrevious(), last);
  EXPECT_EQ(last->GetNext(), station);
  EXPECT_EQ(station->GetAbsoluteStartPosition(), last->GetAbsoluteEndPosition());
  EXPECT_EQ(station->GetAbsoluteEndPosition(), stationEnd.position);
  EXPECT_EQ(station->GetAbsoluteEndPosition(), bm->baseTrack->GetAbsoluteStartPosition());
  EXPECT_EQ(bm->AddTemplateInstance(bm->GetTrackTemplate("straight")), nullptr);
  EXPECT_EQ(bm->GetChainState(),
            "turn(0)[built] turn(1)[built] straight(2)[built] straight(3)[built] turn(4)[built] turn(5)[built] closed");
}

TEST_F(BuilderSceneTest, CashIsReservedOnBuildAndGivenBackOnDelete) {
  BuildCircuit();
  // Four quarter turns and two straights of 10.
  const int turnPrice = bm->GetLastInstance(false)->GetPrice();
  EXPECT_EQ(turnPrice, 750);  // a quarter turn of radius 10 measures 15.7
  EXPECT_EQ(Reserved(), 4 * turnPrice + 2 * 500);
  // Only the tail can go: a built instance before it cannot.
  bm->SelectInstance(bm->GetLastInstance(false));
  bm->SelectPreviousInstance();
  EXPECT_FALSE(bm->CanDeleteCurrentInstance());
  bm->DeleteCurrentInstance();
  EXPECT_EQ(bm->GetTrackCount(), 6);
  // Deleting the closing instance refunds it and reopens the circuit.
  bm->SelectLastInstance();
  ASSERT_TRUE(bm->CanDeleteCurrentInstance());
  bm->DeleteCurrentInstance();
  EXPECT_FALSE(bm->IsRideLoopedToStart());
  EXPECT_EQ(Reserved(), 3 * turnPrice + 2 * 500);
  EXPECT_EQ(bm->GetSelectedInstance()->gameObject()->name(), "turn(4)");
  EXPECT_EQ(bm->GetLastBuildTrack()->GetNext(), nullptr);
  EXPECT_NE(Add("turn"), nullptr);
  // A paid instance reserves nothing and refunds nothing.
  bm->BuildCurrentInstance(true);
  EXPECT_TRUE(bm->IsRideLoopedToStart());
  EXPECT_EQ(Reserved(), 3 * turnPrice + 2 * 500);
  bm->DeleteCurrentInstance();
  EXPECT_EQ(Reserved(), 3 * turnPrice + 2 * 500);
}

TEST_F(BuilderSceneTest, DeletingTheOnlyInstanceLeavesNothingSelected) {
  AddAndBuild("straight");
  bm->DeleteCurrentInstance();
  EXPECT_EQ(bm->GetSelectedInstance(), nullptr);
  EXPECT_EQ(bm->baseTrack->GetNext(), nullptr);
  EXPECT_EQ(Reserved(), 0);
  // A preview can always be deleted.
  Add("straight");
  EXPECT_TRUE(bm->CanDeleteCurrentInstance());
}

TEST_F(BuilderSceneTest, TheSelectionMovesAlongTheChildren) {
  AddAndBuild("straight");
  AddAndBuild("straight");
  AddAndBuild("straight");
  EXPECT_FALSE(bm->HasNextInstance());
  EXPECT_EQ(bm->SelectNextInstance(), nullptr);
  EXPECT_EQ(bm->SelectFirstInstance()->gameObject()->name(), "straight(0)");
  EXPECT_FALSE(bm->HasPreviousInstance());
  EXPECT_EQ(bm->SelectNextInstance()->gameObject()->name(), "straight(1)");
  EXPECT_EQ(bm->SelectLastInstance()->gameObject()->name(), "straight(2)");
  EXPECT_EQ(bm->SelectPreviousInstance()->gameObject()->name(), "straight(1)");
  EXPECT_TRUE(bm->GetSelectedInstance()->IsSelected());
  ASSERT_TRUE(bm->GetCurrentProperties().has_value());
  EXPECT_EQ(bm->GetCurrentProperties()->front()->id, "speed");
}

TEST_F(BuilderSceneTest, TheConnectorShowsWhetherTheSelectionCloses) {
  auto color = [&] { return bm->loopBackConnector->GetComponent<engine::Renderer>()->material()->GetColor("_Color"); };
  for (const char* id : {"turn", "turn", "straight", "straight", "turn"}) AddAndBuild(id);
  EXPECT_EQ(color(), engine::Color(1, 0, 0, 0.5f));
  Add("turn");  // ends in the connector
  EXPECT_EQ(color(), engine::Color(0, 1, 0, 0.5f));
  Add("straight");
  EXPECT_EQ(color(), engine::Color(1, 0, 0, 0.5f));
}

TEST_F(BuilderSceneTest, TheFloorSitsUnderTheLowestPiece) {
  EXPECT_FLOAT_EQ(bm->CalcTrackLowestPoint(), 0.0f);
  TrackTemplateInstance* inst = Add("custom");
  ASSERT_TRUE(inst->SetPropertyById("custom_updown", 0.0f));  // pitched 90 down: 12.5 lower
  EXPECT_NEAR(bm->CalcTrackLowestPoint(), -12.5f, 1e-4);
  EXPECT_NEAR(bm->ground->transform()->position().y, -12.8f, 1e-4);
}

TEST_F(BuilderSceneTest, ACartReleasedOnTheClosedCircuitComesBackToTheStation) {
  BuildCircuit();
  bm->StartRidePreview();
  track::TrackCart* cart = bm->GetCart();
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(bm->GetViewMode(), TRX::TRXViewMode::Preview);
  EXPECT_EQ(cart->GetCurrentTrack(), bm->baseTrack.get());
  std::vector<track::TrackPiece*> visited;
  const bool back = h.StepUntil(
      [&] {
        if (visited.empty() || visited.back() != cart->GetCurrentTrack()) visited.push_back(cart->GetCurrentTrack());
        return cart->GetCurrentTrack() == bm->endTrack.get() && cart->speed == 0.0f;
      },
      60 * 60);
  ASSERT_TRUE(back);
  // Base, the six built pieces, then the station, whose brakes stop it.
  EXPECT_EQ(visited.size(), 8u);
  EXPECT_EQ(visited.back(), bm->endTrack.get());
  EXPECT_LT(cart->distance, bm->endTrack->GetAbsoluteLength());
  bm->ExitRidePreview();
  EXPECT_TRUE(cart->IsHeld());
}

TEST_F(BuilderSceneTest, ALiftPullsTheCartUp) {
  TrackTemplateInstance* lift = AddAndBuild("lift");
  ASSERT_TRUE(lift->SetPropertyById("speed", 0.0f));  // force 11 towards 1
  bm->StartRidePreview();
  track::TrackCart* cart = bm->GetCart();
  h.StepUntil([&] { return cart->speed == 0.0f && cart->GetCurrentTrack() == lift->GetLastTrack(); }, 60 * 60);
  // The engine held it at about its target all the way up to the end of the chain.
  EXPECT_EQ(cart->GetCurrentTrack(), lift->GetLastTrack());
  EXPECT_NEAR(cart->transform()->position().y, 8.0f, 1e-3);
}

}  // namespace
}  // namespace kivra::test
