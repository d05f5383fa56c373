/*
 * Holds the longer 2D vector operations: checked indexing, stepping and damping towards a target,
 * angles and text output. They work on values and keep no state between calls, so SmoothDamp's
 * caller must hold the velocity and pass it back each step. SignedAngle takes its size from Angle
 * and adds only the sign.
 */
#include "engine/math/Vector2.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "engine/log/Log.h"

namespace engine {

float Vector2::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: Log::Error("Invalid Vector2 index " + std::to_string(index)); return 0.0f;
  }
}

float& Vector2::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: {
      Log::Error("Invalid Vector2 index " + std::to_string(index));
      static thread_local float scratch;
      // Cleared on each bad index, so a value written through an earlier one is not read back.
      // Being thread_local, it is not shared between threads.
      scratch = 0.0f;
      return scratch;
    }
  }
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  const Vector2 delta = target - current;
  const float sqDist = delta.sqrMagnitude();
  // The zero test also covers a negative step, where the division by dist below would otherwise be
  // 0/0.
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  const float dist = std::sqrt(sqDist);
  // From (0, 0) to (3, 4) with a step of 2: dist is 5, giving (1.2, 1.6). A negative step moves
  // away from target.
  return current + delta / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
  const float sqrMag = vector.sqrMagnitude();
  if (sqrMag > maxLength * maxLength) {
    const float mag = std::sqrt(sqrMag);
    return vector / mag * maxLength;
  }
  return vector;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  // Multiplying in double keeps the product of two squared lengths from overflowing or
  // underflowing float.
  const double denominator = std::sqrt(static_cast<double>(from.sqrMagnitude()) * to.sqrMagnitude());
  if (denominator < kEpsilonNormalSqrt) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  const double dot = std::clamp(Dot(from, to) / denominator, -1.0, 1.0);
  return static_cast<float>(std::acos(dot) * (180.0 / 3.14159265358979323846));
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  const float unsignedAngle = Angle(from, to);
  return unsignedAngle * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // The same spring as Mathf::SmoothDamp, with the speed limit applied to the change's length.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e^-x: x = 1 gives 1 / 2.715, about 0.368.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector2 originalTo = target;

  Vector2 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqrMag = change.sqrMagnitude();
  if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
  // The spring aims at this nearer point when change was shortened; originalTo keeps the real
  // target for the overshoot test.
  target = current - change;

  const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector2 output = target + (change + temp) * exp;

  // A positive dot product means output lies beyond the target as seen from current, so it lands
  // there and stops.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    currentVelocity = Vector2();
  }
  return output;
}

std::string Vector2::ToString() const {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", x, y);
  return buffer;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "(%.9g, %.9g)", v.x, v.y);
  return os << buffer;
}

}  // namespace engine
