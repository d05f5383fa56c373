#pragma once
// A cart that rides the track. It sits on its current piece at an arc-length distance from the
// piece's start and moves, once a fixed step, along the curve: gravity pulls it along the
// track (-g times the tangent's height), an acceleration zone pushes its speed up towards the
// zone's target, a brake zone pulls it down towards its target. Past the end of a piece it
// carries over to the next piece (and stops at the end of the chain); below the start it
// carries over to the previous one, running reversed.
//
// The cart's Rigidbody holds and releases it: with any position axis frozen it does not move
// along the track and its speed is zero. FreezePosition (rotation free, as a cart waiting in
// its station to be turned by its rider) and FreezeAll both hold it and zero its speed; Release
// frees every axis, and the cart goes on from rest under gravity and the piece's zones.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "track/TrackPiece.h"

namespace track {

class TrackCart : public engine::Behaviour {
 public:
  engine::Ref<TrackPiece> currentTrack;
  bool reversed = false;
  // Speed along the curve: positive towards the piece's end.
  float speed = 0.0f;
  float distance = 0.0f;
  float gravity = 9.81f;

  TrackPiece* GetCurrentTrack() const { return currentTrack.get(); }
  // Puts the cart on the piece at the point of its curve nearest the cart's position.
  void SetCurrentTrack(TrackPiece* piece);
  // Puts the cart on the piece at that distance from its start (clamped) and poses it there.
  void PlaceAt(TrackPiece* piece, float distanceFromStart);
  bool IsReversed() const { return reversed; }
  bool IsHeld() const;
  // Position and rotation frozen.
  bool IsFullyFrozen() const;
  // These set the Rigidbody's constraints; false (and nothing changes) when the cart has none.
  bool FreezePosition();
  bool FreezeAll();
  bool Release();
  // One step of motion of `dt` seconds (FixedUpdate runs it with the fixed time step).
  void Step(float dt);
  void FixedUpdate() override;
  // Poses the cart's transform on its piece (turned about when it runs reversed).
  void ApplyPose();

  float GetSpeed() const { return speed; }
  float GetDistance() const { return distance; }

 private:
  bool Hold(engine::RigidbodyConstraints constraints);
  void CarryOver();
};

}  // namespace track
