// Track carts: gravity along the slope, zones, carry-over, the end of the chain and holding.

#include <gtest/gtest.h>

#include <cmath>

#include "TrackTestPieces.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineHarness.h"
#include "track/TrackCart.h"

namespace kivra::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
using track::TrackCart;
using track::TrackPiece;

TrackCart* MakeCart() {
  engine::GameObject* go = engine::GameObject::Create("Cart");
  go->AddComponent<engine::Rigidbody>();
  return go->AddComponent<TrackCart>();
}

TEST(TrackCartTest, GravityPullsAlongTheSlope) {
  EngineHarness h;
  // Down 10 over 20: the tangent's height is -1/sqrt(5).
  TrackPiece* slope = MakePiece("slope", Vector3(0, 100, 0), Quaternion::identity, {0, -10, 20});
  slope->curveType = track::TrackCurveType::Linear;
  slope->SetDirty();
  TrackCart* cart = MakeCart();
  cart->PlaceAt(slope, 0.0f);
  for (int i = 0; i < 50; ++i) cart->Step(0.02f);
  // v = g sin(a) t = 9.81 / sqrt(5) * 1 s; s = v t / 2 (symplectic Euler adds one step's worth).
  EXPECT_NEAR(cart->speed, 9.81 / std::sqrt(5.0), 1e-4);
  EXPECT_NEAR(cart->distance, 0.5 * 9.81 / std::sqrt(5.0) * 1.0 * 1.02, 1e-3);
  EXPECT_EQ(cart->transform()->position(),
            slope->GetPoseAt(slope->curve().FractionAtDistance(cart->distance)).position);
}

TEST(TrackCartTest, ALiftZonePullsUpToItsTargetAndCarriesOver) {
  EngineHarness h;
  TrackPiece* a = MakePiece("a", Vector3(), Quaternion::identity, {0, 0, 10});
  TrackPiece* b = MakePiece("b", Vector3(0, 0, 10), Quaternion::identity, {0, 0, 10});
  Link(a, b);
  a->acceleration = {11.0f, 8.5f};
  b->acceleration = {11.0f, 8.5f};
  TrackCart* cart = MakeCart();
  cart->PlaceAt(a, 0.0f);
  cart->Step(0.5f);  // 11 per second for half a second: 5.5
  EXPECT_FLOAT_EQ(cart->speed, 5.5f);
  cart->Step(0.5f);  // capped at the target
  EXPECT_FLOAT_EQ(cart->speed, 8.5f);
  EXPECT_FLOAT_EQ(cart->distance, 7.0f);  // 2.75 + 4.25
  EXPECT_EQ(cart->GetCurrentTrack(), a);
  cart->Step(0.5f);  // 7 + 4.25 = 11.25: 1.25 into the next piece
  EXPECT_EQ(cart->GetCurrentTrack(), b);
  EXPECT_FLOAT_EQ(cart->distance, 1.25f);
  EXPECT_EQ(cart->transform()->position(), Vector3(0, 0, 11.25f));
}

TEST(TrackCartTest, TheEndOfTheChainStopsTheCartAndABrakeZoneSlowsIt) {
  EngineHarness h;
  TrackPiece* a = MakePiece("a", Vector3(), Quaternion::identity, {0, 0, 10});
  TrackCart* cart = MakeCart();
  cart->PlaceAt(a, 0.0f);
  cart->speed = 30.0f;
  cart->Step(1.0f);
  EXPECT_EQ(cart->GetCurrentTrack(), a);
  EXPECT_FLOAT_EQ(cart->distance, 10.0f);
  EXPECT_FLOAT_EQ(cart->speed, 0.0f);

  cart->PlaceAt(a, 0.0f);
  a->brakes = {11.0f, 0.0f};
  cart->speed = 5.0f;
  cart->Step(0.25f);
  EXPECT_FLOAT_EQ(cart->speed, 2.25f);
  cart->Step(0.25f);
  EXPECT_FLOAT_EQ(cart->speed, 0.0f);
  const float stoppedAt = cart->distance;
  cart->Step(0.25f);
  EXPECT_FLOAT_EQ(cart->distance, stoppedAt);
}

TEST(TrackCartTest, RollingBackCarriesOverToThePreviousPieceReversed) {
  EngineHarness h;
  TrackPiece* flat = MakePiece("flat", Vector3(), Quaternion::identity, {0, 0, 10});
  TrackPiece* up = MakePiece("up", Vector3(0, 0, 10), Quaternion::identity, {0, 10, 10});
  up->curveType = track::TrackCurveType::Linear;
  up->SetDirty();
  Link(flat, up);
  TrackCart* cart = MakeCart();
  cart->PlaceAt(up, 1.0f);
  for (int i = 0; i < 40; ++i) cart->Step(0.02f);  // 0.5 g sin45 t^2 = 2.2 back: onto the flat
  EXPECT_EQ(cart->GetCurrentTrack(), flat);
  EXPECT_TRUE(cart->reversed);
  EXPECT_LT(cart->speed, 0.0f);
  // Turned about: the cart faces back along the piece.
  EXPECT_NEAR((cart->transform()->rotation() * Vector3::forward).z, -1.0f, 1e-4);
}

TEST(TrackCartTest, AHeldCartDoesNotMove) {
  EngineHarness h;
  TrackPiece* a = MakePiece("a", Vector3(), Quaternion::identity, {0, -5, 10});
  TrackCart* cart = MakeCart();
  cart->PlaceAt(a, 2.0f);
  cart->speed = 3.0f;
  cart->GetComponent<engine::Rigidbody>()->constraints = engine::RigidbodyConstraints::FreezePosition;
  h.Step(30);
  EXPECT_FLOAT_EQ(cart->distance, 2.0f);
  EXPECT_FLOAT_EQ(cart->speed, 0.0f);
  // Released, the fixed steps move it down the slope.
  cart->GetComponent<engine::Rigidbody>()->constraints = engine::RigidbodyConstraints::None;
  h.Step(30);
  EXPECT_GT(cart->distance, 2.0f);
}

TEST(TrackCartTest, SettingTheCurrentTrackSnapsToTheNearestPoint) {
  EngineHarness h;
  TrackPiece* a = MakePiece("a", Vector3(0, 0, 0), Quaternion::Euler(0, 90, 0), {0, 0, 20});
  TrackCart* cart = MakeCart();
  cart->transform()->SetPosition({7, 1, 0.5f});
  cart->SetCurrentTrack(a);
  EXPECT_FLOAT_EQ(cart->distance, 7.0f);
}

}  // namespace
}  // namespace kivra::test

namespace kivra::test {
namespace {

// Holding a cart: with its position frozen (rotation free) or fully frozen it stands with no
// speed; released, it goes on from rest under the piece's zone. Without a body nothing is held.
TEST(TrackCartHoldTest, BothHoldsStopTheCartAndReleaseLetsTheZoneStartIt) {
  EngineHarness h;
  TrackPiece* station = MakePiece("station", Vector3(), Quaternion::identity, {0, 0, 20});
  station->acceleration = {2.0f, 4.0f};
  TrackCart* cart = MakeCart();
  cart->PlaceAt(station, 0.0f);
  cart->speed = 3.0f;
  ASSERT_TRUE(cart->FreezePosition());
  EXPECT_EQ(cart->GetComponent<engine::Rigidbody>()->constraints, engine::RigidbodyConstraints::FreezePosition);
  EXPECT_FLOAT_EQ(cart->speed, 0.0f);
  EXPECT_TRUE(cart->IsHeld());
  EXPECT_FALSE(cart->IsFullyFrozen());
  cart->Step(1.0f);
  EXPECT_FLOAT_EQ(cart->distance, 0.0f);

  ASSERT_TRUE(cart->FreezeAll());
  EXPECT_TRUE(cart->IsHeld());
  EXPECT_TRUE(cart->IsFullyFrozen());
  cart->Step(1.0f);
  EXPECT_FLOAT_EQ(cart->distance, 0.0f);

  ASSERT_TRUE(cart->Release());
  EXPECT_FALSE(cart->IsHeld());
  cart->Step(0.5f);
  EXPECT_FLOAT_EQ(cart->speed, 1.0f);
  EXPECT_FLOAT_EQ(cart->distance, 0.5f);

  engine::GameObject* loose = engine::GameObject::Create("Loose");
  auto* bodiless = loose->AddComponent<TrackCart>();
  EXPECT_FALSE(bodiless->FreezeAll());
  EXPECT_FALSE(bodiless->IsHeld());
}

// A closed circuit: the walk comes back to its first piece, and a cart let go on it laps it
// under the engine's fixed steps, coming back onto the first piece.
TEST(TrackCartHoldTest, ACartLapsAClosedCircuitUnderTheFixedSteps) {
  EngineHarness h;
  // A square of four straights 10 long joined corner to corner (the cart runs the chain).
  TrackPiece* a = MakePiece("a", Vector3(0, 0, 0), Quaternion::identity, {0, 0, 10});
  TrackPiece* b = MakePiece("b", Vector3(0, 0, 10), Quaternion::Euler(0, 90, 0), {0, 0, 10});
  TrackPiece* c = MakePiece("c", Vector3(10, 0, 10), Quaternion::Euler(0, 180, 0), {0, 0, 10});
  TrackPiece* d = MakePiece("d", Vector3(10, 0, 0), Quaternion::Euler(0, 270, 0), {0, 0, 10});
  Link(a, b);
  Link(b, c);
  Link(c, d);
  EXPECT_FALSE(track::IsClosedCircuit(a));
  Link(d, a);
  EXPECT_TRUE(track::IsClosedCircuit(a));
  EXPECT_TRUE(track::IsClosedCircuit(c));
  EXPECT_NEAR(track::ChainLength(a), 40.0, 1e-6);
  EXPECT_FALSE(track::IsClosedCircuit(nullptr));

  a->acceleration = {100.0f, 5.0f};
  TrackCart* cart = MakeCart();
  cart->PlaceAt(a, 0.0f);
  std::vector<TrackPiece*> seen;
  for (int frame = 0; frame < 60 * 9; ++frame) {
    h.Step();
    if (seen.empty() || seen.back() != cart->GetCurrentTrack()) seen.push_back(cart->GetCurrentTrack());
  }
  // 5 per second for 9 s: round once (40) and 5 into the second lap.
  EXPECT_EQ(seen, (std::vector<TrackPiece*>{a, b, c, d, a}));
  EXPECT_NEAR(cart->distance, 5.0f, 0.3f);
}

}  // namespace
}  // namespace kivra::test
