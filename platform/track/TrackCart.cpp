/*
 * Moves a cart along linked track pieces. FixedUpdate runs Step, which works out the speed from
 * gravity and the piece's zones and advances the distance; CarryOver then settles which piece that
 * distance falls on, and ApplyPose writes the transform. The piece, distance, signed speed and
 * reversed flag are the real state, and the transform follows from them, except in
 * SetCurrentTrack, which reads it to find the distance. The Rigidbody serves here for its
 * constraints, which decide whether the cart may move.
 */
#include "track/TrackCart.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace track {

namespace {
// Zero-length pieces could otherwise keep one step carrying over for ever.
constexpr int kMaxCarryOvers = 64;

// Never passes the target: with a maxDelta of 0.5, 3 towards 5 gives 3.5 and 4.8 gives 5. maxDelta
// must not be negative.
float Approach(float value, float target, float maxDelta) {
  if (value < target) return std::min(target, value + maxDelta);
  return std::max(target, value - maxDelta);
}
}  // namespace

// A cart without a Rigidbody is never held.
bool TrackCart::IsHeld() const {
  const auto* body = GetComponent<engine::Rigidbody>();
  return body && body->IsPositionFrozen();
}

bool TrackCart::IsFullyFrozen() const {
  const auto* body = GetComponent<engine::Rigidbody>();
  return body && body->constraints == engine::RigidbodyConstraints::FreezeAll;
}

bool TrackCart::Hold(engine::RigidbodyConstraints constraints) {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return false;
  body->SetConstraints(constraints);
  // Zeroed at once rather than in the next Step, so that Release starts from rest even when no
  // step ran in between.
  if (body->IsPositionFrozen()) speed = 0.0f;
  return true;
}

bool TrackCart::FreezePosition() { return Hold(engine::RigidbodyConstraints::FreezePosition); }
bool TrackCart::FreezeAll() { return Hold(engine::RigidbodyConstraints::FreezeAll); }
bool TrackCart::Release() { return Hold(engine::RigidbodyConstraints::None); }

// Leaves the transform alone; the next ApplyPose moves the cart onto the curve. Null clears the
// piece but keeps the old distance.
void TrackCart::SetCurrentTrack(TrackPiece* piece) {
  currentTrack = engine::Ref<TrackPiece>(piece);
  if (!piece) return;
  // The curve works in piece space, so the world position is converted first.
  const double t = piece->GetNearestFraction(piece->AbsoluteToLocal(transform()->position()));
  distance = static_cast<float>(piece->curve().DistanceAt(t));
}

void TrackCart::PlaceAt(TrackPiece* piece, float distanceFromStart) {
  currentTrack = engine::Ref<TrackPiece>(piece);
  if (!piece) return;
  distance = std::clamp(distanceFromStart, 0.0f, piece->GetAbsoluteLength());
  ApplyPose();
}

void TrackCart::ApplyPose() {
  TrackPiece* piece = currentTrack.get();
  if (!piece) return;
  const double t = piece->curve().FractionAtDistance(distance);
  TrackPose pose = piece->GetPoseAt(t);
  // Multiplying on the right turns the cart half round about its own up, so it stays upright on
  // banked track.
  if (reversed) pose.rotation = pose.rotation * Quaternion::AngleAxis(180.0f, Vector3::up);
  transform()->SetPositionAndRotation(pose.position, pose.rotation);
}

void TrackCart::FixedUpdate() { Step(engine::Time::fixedDeltaTime()); }

void TrackCart::Step(float dt) {
  TrackPiece* piece = currentTrack.get();
  if (!piece || dt <= 0.0f) return;
  if (IsHeld()) {
    speed = 0.0f;
    return;
  }
  const double t = piece->curve().FractionAtDistance(distance);
  const Vector3 tangent = piece->transform()->rotation() * piece->curve().TangentAt(t).ToFloat();
  // The tangent points towards the piece's end, so a climb lowers the signed speed and a drop
  // raises it. On a 30-degree drop tangent.y is -0.5, and a gravity of 9.81 over 0.02 s adds
  // 0.0981.
  speed += -gravity * tangent.y * dt;

  // Zones act on the speed in the direction of travel.
  const float direction = speed < 0.0f || (speed == 0.0f && reversed) ? -1.0f : 1.0f;
  // The sign is set aside so that zones work alike both ways. At rest it comes from reversed, so
  // an acceleration zone starts a reversed cart towards the piece's start.
  float magnitude = std::abs(speed);
  if (piece->acceleration.maxForce > 0.0f && magnitude < piece->acceleration.targetSpeed)
    magnitude = Approach(magnitude, piece->acceleration.targetSpeed, piece->acceleration.maxForce * dt);
  if (piece->brakes.maxForce > 0.0f && magnitude > piece->brakes.targetSpeed)
    magnitude = Approach(magnitude, std::max(0.0f, piece->brakes.targetSpeed), piece->brakes.maxForce * dt);
  speed = direction * magnitude;
  // At zero speed the flag keeps its last value, so a stopped cart does not turn about.
  if (speed != 0.0f) reversed = speed < 0.0f;

  distance += speed * dt;
  // Must come before ApplyPose, which needs a distance that belongs to the current piece.
  CarryOver();
  ApplyPose();
}

void TrackCart::CarryOver() {
  for (int i = 0; i < kMaxCarryOvers; ++i) {
    TrackPiece* piece = currentTrack.get();
    if (!piece) return;
    const float length = piece->GetAbsoluteLength();
    if (distance > length) {
      TrackPiece* following = piece->GetNext();
      // A piece linked to itself counts as the end of the chain.
      if (!following || following == piece) {
        distance = length;
        speed = 0.0f;
        return;
      }
      // The excess goes on to the next piece: 10.3 on a piece 10 long becomes 0.3. Exactly 10
      // stays on this piece.
      distance -= length;
      currentTrack = engine::Ref<TrackPiece>(following);
    } else if (distance < 0.0f) {
      TrackPiece* before = piece->GetPrevious();
      if (!before || before == piece) {
        distance = 0.0f;
        speed = 0.0f;
        return;
      }
      // Measured back from the previous piece's end: -0.2 with a previous piece 8 long becomes
      // 7.8.
      distance += before->GetAbsoluteLength();
      currentTrack = engine::Ref<TrackPiece>(before);
      reversed = true;
    } else {
      return;
    }
  }
  // Still not on a piece after many carries: stop where it is.
  distance = std::clamp(distance, 0.0f, currentTrack ? currentTrack->GetAbsoluteLength() : 0.0f);
  speed = 0.0f;
}

KIVRA_REGISTER_COMPONENT(TrackCart, engine::Behaviour) {
  type.Field("currentTrack", &TrackCart::currentTrack)
      .Field("reversed", &TrackCart::reversed)
      .Field("speed", &TrackCart::speed)
      .Field("distance", &TrackCart::distance)
      .Field("gravity", &TrackCart::gravity)
      .Method("GetCurrentTrack", &TrackCart::GetCurrentTrack)
      .Method("SetCurrentTrack", &TrackCart::SetCurrentTrack)
      .Method("IsReversed", &TrackCart::IsReversed)
      .Method("IsHeld", &TrackCart::IsHeld)
      .Method("IsFullyFrozen", &TrackCart::IsFullyFrozen)
      .Method("FreezePosition", &TrackCart::FreezePosition)
      .Method("FreezeAll", &TrackCart::FreezeAll)
      .Method("Release", &TrackCart::Release)
      .Method("GetSpeed", &TrackCart::GetSpeed)
      .Method("GetDistance", &TrackCart::GetDistance)
      .Method("ApplyPose", &TrackCart::ApplyPose);
}

}  // namespace track
