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
