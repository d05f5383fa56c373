// Track pieces: exact straight lengths, the curve's worked points, poses kept when the other
// end is set, nearest fractions, cloning, snapping and chain walks.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TrackTestPieces.h"
#include "engine/core/Instantiate.h"
#include "support/EngineHarness.h"
#include "track/TrackPiece.h"

namespace kivra::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
using track::TrackPiece;

// Checks track pieces as pure geometry first, then as linked objects in a scene. Each test creates
// an EngineHarness before any piece, since MakePiece creates its game objects in the harness's
// scene, and MakePiece sets the relative end and runs Update once. Later changes go either through
// setters or straight into public fields; after a direct write the tests call SetDirty before
// measuring again. Expected values are worked out by hand from chords, Bezier weights and
// quarter-turn rotations, with tolerances where rounding enters.
TEST(TrackPieceTest, StraightPiecesMeasureTheirChordExactly) {
  EngineHarness h;
  struct Case {
    Vector3 end;
    track::TrackCurveType type;
    double length;
  };
  // The second length is 12.9f widened to double, which is not 12.9 itself. The last case has no
  // chord at all, so its length must come out as 0 rather than as a NaN from a division by zero.
  const std::vector<Case> cases = {
      {{0, 0, 13}, track::TrackCurveType::Bezier, 13.0},  // handles on the chord: straight
      {{0, 0, 12.9f}, track::TrackCurveType::Bezier, 12.899999618530273},
      {{3, 4, 0}, track::TrackCurveType::Linear, 5.0},
      {{0, 0, 0}, track::TrackCurveType::Bezier, 0.0},
  };
  for (const Case& c : cases) {
    TrackPiece* p = MakePiece("p", Vector3(), Quaternion::identity, c.end);
    p->curveType = c.type;
    // MakePiece has already updated the piece with its earlier curve type, and a plain field write
    // announces nothing, so the piece is marked dirty by hand.
    p->SetDirty();
    EXPECT_DOUBLE_EQ(p->GetLength(), c.length) << c.end;
    // Truncation makes this sensitive just below a whole number: a length of 12.99999 for the 13
    // piece would give 12 and fail.
    EXPECT_EQ(std::trunc(p->GetAbsoluteLength()), std::trunc(c.length));
    EXPECT_TRUE(p->curve().straight());
  }
}

TEST(TrackPieceTest, AQuarterTurnFollowsItsBezierHandles) {
  EngineHarness h;
  // End at (10, 0, 10) heading +x: chord 14.142, handles 0.35 of it (4.9497).
  TrackPiece* p = MakePiece("turn", Vector3(), Quaternion::identity, {10, 0, 10}, Quaternion::Euler(0, 90, 0));
  const double handle = 0.35 * std::sqrt(200.0);
  // B(0.5) = (P0 + 3 P1 + 3 P2 + P3) / 8 with P1 = (0, 0, h), P2 = (10 - h, 0, 10).
  const Vector3 mid = p->GetLocalPointAt(0.5);
  // With h = 4.9497 this is (3 * 5.0503 + 10) / 8 = 3.1438 for x, and the next line gives 6.8562
  // for z.
  EXPECT_NEAR(mid.x, (3 * (10 - handle) + 10) / 8, 1e-5);
  EXPECT_NEAR(mid.z, (3 * handle + 30 + 10) / 8, 1e-5);
  EXPECT_FALSE(p->curve().straight());
  // Longer than the chord, shorter than the handle polygon.
  const double polygon = handle + std::hypot(10 - handle, 10 - handle) + handle;
  // The middle leg of the polygon is 7.142, so the length must lie between 14.142 and 17.042.
  EXPECT_GT(p->GetLength(), std::sqrt(200.0));
  EXPECT_LT(p->GetLength(), polygon);
  // The rotation at the end heads +x; at the start +z.
  EXPECT_LT(Quaternion::Angle(p->GetLocalRotationAt(1.0), Quaternion::Euler(0, 90, 0)), 0.01f);
  EXPECT_LT(Quaternion::Angle(p->GetLocalRotationAt(0.0), Quaternion::identity), 0.01f);
  // Distance and fraction invert each other.
  EXPECT_NEAR(p->curve().FractionAtDistance(p->curve().DistanceAt(0.3)), 0.3, 1e-9);
  EXPECT_NEAR(p->curve().DistanceAt(1.0), p->GetLength(), 1e-9);
}

TEST(TrackPieceTest, SettingOneEndKeepsTheOther) {
  EngineHarness h;
  TrackPiece* p = MakePiece("p", {1, 2, 3}, Quaternion::Euler(0, 90, 0), {0, 0, 10});
  // Yaw 90 turns forward into +x: the end is 10 along x.
  EXPECT_EQ(p->GetAbsoluteEnd().position, Vector3(11, 2, 3));
  p->SetAbsoluteEnd({{1, 2, 23}, Quaternion::identity});
  EXPECT_EQ(p->GetAbsoluteStart().position, Vector3(1, 2, 3));
  // The world offset from start to end is (0, 0, 20). Undoing the start's yaw of 90 turns +z into
  // -x, hence -20 along local x.
  EXPECT_EQ(p->relativeEndPosition, Vector3(-20, 0, 0));
  EXPECT_TRUE(p->IsDirty());
  // Moving the start must rewrite the relative end, or the end would be carried along with it.
  p->SetAbsoluteStart({{0, 0, 0}, Quaternion::identity});
  EXPECT_EQ(p->GetAbsoluteEnd().position, Vector3(1, 2, 23));
  EXPECT_LT(Quaternion::Angle(p->GetAbsoluteEnd().rotation, Quaternion::identity), 0.01f);
  // Not along the start's heading: a curve, a little longer than its chord.
  EXPECT_GT(p->GetLength(), std::sqrt(1.0 + 4.0 + 529.0));
  EXPECT_LT(p->GetLength(), std::sqrt(1.0 + 4.0 + 529.0) + 0.1);
  // No Update is called here; reading the piece after the setters is enough to bring it up to date
  // and clear the flag.
  EXPECT_FALSE(p->IsDirty());
}

TEST(TrackPieceTest, NearestFractionsAndWorldPoses) {
  EngineHarness h;
  TrackPiece* straight = MakePiece("s", {0, 0, 5}, Quaternion::Euler(0, 90, 0), {0, 0, 20});
  // Queries are in the piece's local space, so the world position and yaw play no part. The point
  // projects to z = 5 of 20, giving 0.25, and its sideways and upward offsets do not count.
  EXPECT_DOUBLE_EQ(straight->GetNearestFraction({0.3f, 1.0f, 5.0f}), 0.25);
  EXPECT_DOUBLE_EQ(straight->GetNearestFraction({0, 0, 30}), 1.0);
  EXPECT_DOUBLE_EQ(straight->GetNearestFraction({0, 0, -4}), 0.0);
  const track::TrackPose pose = straight->GetPoseAt(0.5);
  EXPECT_EQ(pose.position, Vector3(10, 0, 5));
  EXPECT_EQ(straight->AbsoluteToLocal(Vector3(10, 0, 5)), Vector3(0, 0, 10));
  EXPECT_EQ(straight->LocalToAbsolute(Vector3(0, 0, 10)), Vector3(10, 0, 5));

  TrackPiece* turn = MakePiece("t", Vector3(), Quaternion::identity, {10, 0, 10}, Quaternion::Euler(0, 90, 0));
  // Points taken from the curve must lead back to the fraction that produced them.
  for (double f : {0.1, 0.5, 0.8}) EXPECT_NEAR(turn->GetNearestFraction(turn->GetLocalPointAt(f)), f, 1e-6);
  // Beyond the end of a curved piece the nearest fraction clamps to 1.
  EXPECT_DOUBLE_EQ(turn->GetNearestFraction({30, 0, 10}), 1.0);
}

TEST(TrackPieceTest, TheColliderHoldsTheCurve) {
  EngineHarness h;
  TrackPiece* p = MakePiece("p", {0, 0, 0}, Quaternion::identity, {0, 10, 20});
  const engine::Bounds b = p->GetComponent<engine::BoxCollider>()->bounds();
  EXPECT_TRUE(b.Contains(p->GetAbsoluteStartPosition()));
  EXPECT_TRUE(b.Contains(p->GetAbsoluteEndPosition()));
  // This point lies 5 units past the end along z, so a box with too generous a margin fails.
  EXPECT_FALSE(b.Contains({0, 0, 25}));
}

TEST(TrackPieceTest, AClonedPieceKeepsShapeAndZones) {
  EngineHarness h;
  TrackPiece* p = MakePiece("p", Vector3(), Quaternion::identity, {2, 0, 8}, Quaternion::Euler(0, 30, 0));
  p->acceleration = {11.0f, 8.5f};
  p->brakes = {3.0f, 1.0f};
  p->curveEndStrength = 0.5f;
  // The fields above were written directly, so the piece must be marked dirty before its length is
  // compared with the copy's.
  p->SetDirty();
  auto* copy = engine::Instantiate(p);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->relativeEndPosition, p->relativeEndPosition);
  // The two numbers in each zone differ, so a swapped pair would show: targetSpeed is the second
  // value, maxForce the first.
  EXPECT_FLOAT_EQ(copy->acceleration.targetSpeed, 8.5f);
  EXPECT_FLOAT_EQ(copy->brakes.maxForce, 3.0f);
  EXPECT_FLOAT_EQ(copy->curveEndStrength, 0.5f);
  // Equal lengths also cover the end rotation, which is not compared directly but bends the curve.
  EXPECT_DOUBLE_EQ(copy->GetLength(), p->GetLength());
  EXPECT_NE(copy->GetComponent<engine::BoxCollider>(), nullptr);
}

TEST(TrackPieceTest, SnappingTheStationKeepsItsEnd) {
  EngineHarness h;
  TrackPiece* last = MakePiece("last", {0, 0, 0}, Quaternion::identity, {1, 0, 9}, Quaternion::Euler(0, 10, 0));
  TrackPiece* station = MakePiece("station", {0.5f, 0, 10}, Quaternion::identity, {0, 0, 10});
  // Taken before the snap, because SnapTo moves the start and the end must be compared with where
  // it was.
  const track::TrackPose stationEnd = station->GetAbsoluteEnd();
  station->SnapTo(last);
  // One SnapTo call sets the link on both pieces, unlike SetNext, which Link has to pair with
  // SetPrevious.
  EXPECT_EQ(station->GetPrevious(), last);
  EXPECT_EQ(last->GetNext(), station);
  EXPECT_EQ(station->GetAbsoluteStart().position, last->GetAbsoluteEnd().position);
  EXPECT_LT(Quaternion::Angle(station->GetAbsoluteStart().rotation, last->GetAbsoluteEnd().rotation), 0.01f);
  EXPECT_EQ(station->GetAbsoluteEnd().position, stationEnd.position);
  EXPECT_LT(Quaternion::Angle(station->GetAbsoluteEnd().rotation, stationEnd.rotation), 0.01f);
}

TEST(TrackPieceTest, ChainWalksStopAtSelfLinksAndCycles) {
  EngineHarness h;
  TrackPiece* a = MakePiece("a", Vector3(), Quaternion::identity, {0, 0, 1});
  TrackPiece* b = MakePiece("b", Vector3(), Quaternion::identity, {0, 0, 1});
  TrackPiece* c = MakePiece("c", Vector3(), Quaternion::identity, {0, 0, 1});
  Link(a, b);
  Link(b, c);
  // Collects the visited names in order, so a piece visited twice would appear twice.
  auto walk = [](TrackPiece* first, const TrackPiece* stop = nullptr) {
    std::vector<std::string> names;
    track::ChainWalk(
        first,
        [&](TrackPiece* p) {
          names.push_back(p->gameObject()->name());
          return true;
        },
        stop);
    return names;
  };
  EXPECT_EQ(walk(a), (std::vector<std::string>{"a", "b", "c"}));
  c->SetNext(c);  // a self link ends the chain
  EXPECT_EQ(walk(a), (std::vector<std::string>{"a", "b", "c"}));
  // The links now run a, b, c, b, so a walk that compared only with its first piece would circle
  // between b and c without end.
  c->SetNext(b);  // a cycle that does not pass the first piece
  EXPECT_EQ(walk(a), (std::vector<std::string>{"a", "b", "c"}));
  // The stop piece is exclusive: the walk ends before c is visited.
  EXPECT_EQ(walk(a, c), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace kivra::test
