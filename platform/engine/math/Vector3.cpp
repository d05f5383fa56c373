/*
 * Holds the longer 3D vector operations: checked indexing, stepping and damping, projection,
 * angles and text output. Results are returned as new vectors, and the only value updated for the
 * caller is SmoothDamp's velocity. Project and ProjectOnPlane split a vector into complementary
 * parts, so for a usable normal the two results add up to the input, apart from rounding.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "engine/log/Log.h"

namespace engine {

float Vector3::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: Log::Error("Invalid Vector3 index " + std::to_string(index)); return 0.0f;
  }
}

float& Vector3::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: {
      Log::Error("Invalid Vector3 index " + std::to_string(index));
      static thread_local float scratch;
      // Reset each time, so a bad index reads as 0 whatever was last written through one.
      scratch = 0.0f;
      return scratch;
    }
  }
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float sqDist = delta.sqrMagnitude();
  // Returning target itself within reach avoids rounding drift and ends the movement exactly
  // there.
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  const float dist = std::sqrt(sqDist);
  return current + delta / dist * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
  const float sqrMag = vector.sqrMagnitude();
  // Squared lengths are compared so that the square root is taken only when the vector must be
  // shortened.
  if (sqrMag > maxLength * maxLength) {
    const float mag = std::sqrt(sqrMag);
    return vector / mag * maxLength;
  }
  return vector;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
  const float sqrMag = Dot(onNormal, onNormal);
  if (sqrMag < Mathf::Epsilon) return Vector3();
  // Dividing by the squared length makes a unit normal unnecessary: (3, 4, 0) on (2, 0, 0) gives 6
  // / 4 = 1.5, hence (3, 0, 0).
  return onNormal * (Dot(vector, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
  const float sqrMag = Dot(planeNormal, planeNormal);
  if (sqrMag < Mathf::Epsilon) return vector;
  // With normal (0, 2, 0), (3, 4, 0) loses 8 / 4 = 2 normals, leaving (3, 0, 0).
  return vector - planeNormal * (Dot(vector, planeNormal) / sqrMag);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  // The square root of the two squared lengths multiplied is the product of the lengths, so one
  // root is enough.
  const double denominator = std::sqrt(static_cast<double>(from.sqrMagnitude()) * to.sqrMagnitude());
  if (denominator < kEpsilonNormalSqrt) return 0.0f;
  const double dot = std::clamp(Dot(from, to) / denominator, -1.0, 1.0);
  return static_cast<float>(std::acos(dot) * (180.0 / 3.14159265358979323846));
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float unsignedAngle = Angle(from, to);
  // axis supplies only the sign; its length does not matter and the angle is not measured around
  // it.
  return unsignedAngle * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // The same spring as Mathf::SmoothDamp, with the speed limit applied to the change's length.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  // The floor on smoothTime above keeps this division finite.
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 originalTo = target;

  Vector3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqrMag = change.sqrMagnitude();
  // Limits the distance the spring sees to maxSpeed * smoothTime, keeping its direction. An
  // infinite maxSpeed leaves change as it is.
  if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
  target = current - change;

  // Uses the incoming velocity, so it must be computed before the next line replaces it. With
  // deltaTime 0, temp is zero, exp is 1, and position and velocity stay as they were.
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector3 output = target + (change + temp) * exp;

  // Never pass the target: land on it and stop.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    // Clearing the velocity keeps the next call from carrying on past the target.
    currentVelocity = Vector3();
  }
  return output;
}

std::string Vector3::ToString() const {
  char buffer[192];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", x, y, z);
  return buffer;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "(%.9g, %.9g, %.9g)", v.x, v.y, v.z);
  return os << buffer;
}

}  // namespace engine
