#pragma once
// One piece of track: a component on an object that also carries a BoxCollider (kept around
// the curve) and a Renderer. The piece's transform is its start; its end is the start composed
// with the relative end pose. Pieces link into a chain through next and previous; a walk along
// the chain ends at none, at a self link or at a piece already visited (ChainWalk).
//
// Setting the absolute end keeps the start; setting the absolute start keeps the absolute end.
// Any change marks the piece dirty; Update rebuilds the curve, the length and the collider, and
// every query rebuilds a dirty piece first, so a piece never answers from a stale curve.
//
// Curve queries take and give piece-space points (LocalToAbsolute / AbsoluteToLocal convert).

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "track/TrackCurve.h"

namespace track {

KIVRA_ENUM_NAMES(TrackCurveType, {"Bezier", TrackCurveType::Bezier}, {"Linear", TrackCurveType::Linear})

// A position and a rotation in world space.
struct TrackPose {
  Vector3 position;
  Quaternion rotation;
};

// A force zone over a whole piece: it pushes the cart's speed towards targetSpeed by at most
// maxForce per second (an acceleration zone only speeds up, a brake zone only slows down). A
// zone with maxForce 0 does nothing.
struct TrackForceZone {
  float maxForce = 0.0f;
  float targetSpeed = 0.0f;

  template <class B>
  static void Describe(B& b) {
    b.Field("maxForce", &TrackForceZone::maxForce).Field("targetSpeed", &TrackForceZone::targetSpeed);
  }
};

class TrackPiece : public engine::Behaviour {
 public:
  engine::Ref<TrackPiece> next;
  engine::Ref<TrackPiece> previous;
  Vector3 relativeEndPosition{0.0f, 0.0f, 10.0f};
  Quaternion relativeEndRotation;
  float curveStartStrength = 0.35f;
  float curveEndStrength = 0.35f;
  TrackCurveType curveType = TrackCurveType::Bezier;
  TrackForceZone acceleration;
  TrackForceZone brakes;
  bool dirty = true;

  TrackPiece* GetNext() const { return next.get(); }
  TrackPiece* GetPrevious() const { return previous.get(); }
  void SetNext(TrackPiece* piece) { next = engine::Ref<TrackPiece>(piece); }
  void SetPrevious(TrackPiece* piece) { previous = engine::Ref<TrackPiece>(piece); }

  // ---- Poses ----
  TrackPose GetAbsoluteStart() const;
  TrackPose GetAbsoluteEnd() const;
  void SetAbsoluteStart(const TrackPose& pose);
  void SetAbsoluteEnd(const TrackPose& pose);
  Vector3 GetAbsoluteStartPosition() const { return GetAbsoluteStart().position; }
  Vector3 GetAbsoluteEndPosition() const { return GetAbsoluteEnd().position; }
  void SetRelativeEnd(const Vector3& position, const Quaternion& rotation);

  // ---- Rebuilding ----
  bool IsDirty() const { return dirty; }
  void SetDirty() { dirty = true; }
  // Rebuilds a dirty piece: curve, length, collider bounds. Also runs once a frame.
  void Update() override;
  float GetAbsoluteLength() const;
  double GetLength() const;  // the same in double

  // ---- Snapping ----
  // Joins this piece to `other`. With snapSelf this piece is the one reshaped: not atEnd, its
  // start moves onto other's end (its own end stays) and it follows other; atEnd, its end moves
  // onto other's start and other follows it. Without snapSelf, `other` is reshaped the same way
  // onto this piece (its far side stays).
  void SnapTo(TrackPiece* other, bool snapSelf = true, bool atEnd = false);
  // SnapTo(other) as scene data and scripts call it: this piece follows other.
  void SnapToFollow(TrackPiece* other) { SnapTo(other, true, false); }

  // ---- Curve queries (piece space) ----
  const TrackCurve& curve() const;
  double GetNearestFraction(const Vector3& localPoint) const;
  Vector3 GetLocalPointAt(double fraction) const;
  Quaternion GetLocalRotationAt(double fraction) const;
  TrackPose GetPoseAt(double fraction) const;  // world space
  Vector3 LocalToAbsolute(const Vector3& localPoint) const;
  Vector3 AbsoluteToLocal(const Vector3& worldPoint) const;
  Quaternion LocalToAbsolute(const Quaternion& localRotation) const;
  float GetNearestFractionToWorld(const Vector3& worldPoint) const {
    return static_cast<float>(GetNearestFraction(AbsoluteToLocal(worldPoint)));
  }

 private:
  void Rebuild() const;
  mutable TrackCurve curve_;
  mutable bool built_ = false;
};

// Visits a chain from `first` along next links, stopping at none, at a self link and at a
// piece already seen (or `stop`, exclusive). `visit` returns false to stop early.
template <class F>
void ChainWalk(TrackPiece* first, F&& visit, const TrackPiece* stop = nullptr, int limit = 1 << 20);

// Whether the chain from `first` along next links comes back to `first` (a closed circuit).
bool IsClosedCircuit(TrackPiece* first);
// The length of the chain from `first` along next links, once round a circuit.
double ChainLength(TrackPiece* first);

}  // namespace track

#include "track/ChainWalk.h"
