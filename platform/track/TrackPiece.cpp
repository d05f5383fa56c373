/*
 * Places a curve in the world and links pieces into chains. The object's transform is the piece's
 * start, and the end is stored relative to it, so moving the object carries the piece along
 * without a rebuild. SetRelativeEnd marks the piece dirty, and Update or the next query through
 * curve() rebuilds the curve and fits the box collider with it. World poses come from combining
 * the start with the curve's piece-space results. The functions at the end use ChainWalk to
 * examine a whole chain.
 */
#include "track/TrackPiece.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MathCodecs.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace track {

namespace {
// Half the width and height the collider keeps around the rail line.
constexpr double kGauge = 0.5;
}  // namespace

// Takes position and rotation but no scale, so lengths along the curve are the same in piece space
// and in the world.
TrackPose TrackPiece::GetAbsoluteStart() const {
  const engine::Transform* t = transform();
  return {t->position(), t->rotation()};
}

// With an unturned start at (10, 0, 0) and a relative end of (0, 0, 5), the end is at (10, 0, 5).
TrackPose TrackPiece::GetAbsoluteEnd() const {
  const TrackPose start = GetAbsoluteStart();
  return {start.position + start.rotation * relativeEndPosition, (start.rotation * relativeEndRotation).normalized()};
}

void TrackPiece::SetRelativeEnd(const Vector3& position, const Quaternion& rotation) {
  relativeEndPosition = position;
  // The curve's Rotate needs a unit quaternion, so it is normalised on the way in.
  relativeEndRotation = rotation.normalized();
  dirty = true;
}

// Undoes GetAbsoluteEnd: the start's position and rotation are taken out again, and the start
// itself stays put.
void TrackPiece::SetAbsoluteEnd(const TrackPose& pose) {
  const TrackPose start = GetAbsoluteStart();
  const Quaternion inverse = Quaternion::Inverse(start.rotation);
  SetRelativeEnd(inverse * (pose.position - start.position), inverse * pose.rotation);
}

void TrackPiece::SetAbsoluteStart(const TrackPose& pose) {
  // Read before the transform moves, because the relative end would travel with it. Putting it
  // back keeps the far end in place, so the piece changes shape.
  const TrackPose end = GetAbsoluteEnd();
  transform()->SetPositionAndRotation(pose.position, pose.rotation.normalized());
  SetAbsoluteEnd(end);
}

void TrackPiece::Update() {
  if (dirty || !built_) Rebuild();
}

// Const so that queries on a const piece can bring the curve up to date first. The collider is
// optional.
void TrackPiece::Rebuild() const {
  curve_.Build(relativeEndPosition, relativeEndRotation, curveStartStrength, curveEndStrength, curveType);
  built_ = true;
  const_cast<TrackPiece*>(this)->dirty = false;
  if (auto* box = GetComponent<engine::BoxCollider>()) {
    Vec3d lo, hi;
    curve_.LocalBounds(lo, hi);
    // The margin gives even a flat, straight piece a box with volume: one 13 long gets a size of
    // (1, 1, 14) centred at (0, 0, 6.5).
    lo = lo - Vec3d(kGauge, kGauge, kGauge);
    hi = hi + Vec3d(kGauge, kGauge, kGauge);
    box->center = ((lo + hi) * 0.5).ToFloat();
    box->size = (hi - lo).ToFloat();
  }
}

// The other methods read the curve through here, so they do not see one older than the last dirty
// mark.
const TrackCurve& TrackPiece::curve() const {
  if (dirty || !built_) Rebuild();
  return curve_;
}

float TrackPiece::GetAbsoluteLength() const { return static_cast<float>(curve().length()); }
double TrackPiece::GetLength() const { return curve().length(); }

// snapSelf picks the piece that gives way and atEnd the end of it that moves; its other end keeps
// its world pose, so it is reshaped rather than shifted. With snapSelf and not atEnd, this piece
// starts at the other's end and becomes its next.
void TrackPiece::SnapTo(TrackPiece* other, bool snapSelf, bool atEnd) {
  if (!other || other == this) return;
  TrackPiece* moved = snapSelf ? this : other;
  TrackPiece* fixed = snapSelf ? other : this;
  if (!atEnd) {
    // `moved` follows `fixed`.
    moved->SetAbsoluteStart(fixed->GetAbsoluteEnd());
    moved->SetPrevious(fixed);
    fixed->SetNext(moved);
  } else {
    // `fixed` follows `moved`.
    moved->SetAbsoluteEnd(fixed->GetAbsoluteStart());
    moved->SetNext(fixed);
    fixed->SetPrevious(moved);
  }
  // Rebuilds now, so the moved piece's collider fits without waiting for a later update or query.
  moved->Update();
}

// Expects piece space; a world point goes through AbsoluteToLocal first.
double TrackPiece::GetNearestFraction(const Vector3& localPoint) const {
  return curve().NearestFraction(Vec3d(localPoint));
}

Vector3 TrackPiece::GetLocalPointAt(double fraction) const { return curve().PointAt(fraction).ToFloat(); }

Quaternion TrackPiece::GetLocalRotationAt(double fraction) const { return curve().RotationAt(fraction); }

TrackPose TrackPiece::GetPoseAt(double fraction) const {
  const TrackCurve& c = curve();
  const TrackPose start = GetAbsoluteStart();
  const Vec3d local = c.PointAt(fraction);
  // Added up in double and rounded to float once at the end, which loses less far from the origin.
  const Vec3d world = Vec3d(start.position) + Rotate(start.rotation, local);
  return {world.ToFloat(), (start.rotation * c.RotationAt(fraction)).normalized()};
}

Vector3 TrackPiece::LocalToAbsolute(const Vector3& localPoint) const {
  const TrackPose start = GetAbsoluteStart();
  return start.position + start.rotation * localPoint;
}

Vector3 TrackPiece::AbsoluteToLocal(const Vector3& worldPoint) const {
  const TrackPose start = GetAbsoluteStart();
  // The reverse order of LocalToAbsolute: the offset comes off first, then the rotation is undone.
  return Quaternion::Inverse(start.rotation) * (worldPoint - start.position);
}

Quaternion TrackPiece::LocalToAbsolute(const Quaternion& localRotation) const {
  return (GetAbsoluteStart().rotation * localRotation).normalized();
}

KIVRA_REGISTER_COMPONENT(TrackPiece, engine::Behaviour) {
  // The reflected name SnapTo is bound to SnapToFollow, not to the three-argument SnapTo above.
  type.Field("next", &TrackPiece::next)
      .Field("previous", &TrackPiece::previous)
      .Field("relativeEndPosition", &TrackPiece::relativeEndPosition)
      .Field("relativeEndRotation", &TrackPiece::relativeEndRotation)
      .Field("curveStartStrength", &TrackPiece::curveStartStrength)
      .Field("curveEndStrength", &TrackPiece::curveEndStrength)
      .Field("curveType", &TrackPiece::curveType)
      .Field("acceleration", &TrackPiece::acceleration)
      .Field("brakes", &TrackPiece::brakes)
      .Field("dirty", &TrackPiece::dirty)
      .Method("Update", &TrackPiece::Update)
      .Method("SetDirty", &TrackPiece::SetDirty)
      .Method("IsDirty", &TrackPiece::IsDirty)
      .Method("GetAbsoluteLength", &TrackPiece::GetAbsoluteLength)
      .Method("GetNext", &TrackPiece::GetNext)
      .Method("GetPrevious", &TrackPiece::GetPrevious)
      .Method("SetNext", &TrackPiece::SetNext)
      .Method("SetPrevious", &TrackPiece::SetPrevious)
      .Method("SnapTo", &TrackPiece::SnapToFollow);
}

bool IsClosedCircuit(TrackPiece* first) {
  TrackPiece* last = nullptr;
  ChainWalk(first, [&last](TrackPiece* piece) {
    last = piece;
    return true;
  });
  // The last piece visited must lead back to the first. A chain A, B, C that returns to B is not a
  // closed circuit, and neither is a null chain.
  return first && last && last->GetNext() == first;
}

// A closed circuit is counted once round, since ChainWalk visits no piece twice: pieces of 13 and
// 7 give 20. Null gives 0.
double ChainLength(TrackPiece* first) {
  double length = 0.0;
  ChainWalk(first, [&length](TrackPiece* piece) {
    length += piece->GetLength();
    return true;
  });
  return length;
}

}  // namespace track
