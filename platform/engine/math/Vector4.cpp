/*
 * Holds the 4D vector's checked indexing, stepping, projection and text output. All four
 * components count equally, so w adds to distances and dot products just as x, y and z do.
 */
#include "engine/math/Vector4.h"

#include <cstdio>
#include <ostream>

#include "engine/log/Log.h"

namespace engine {

float Vector4::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: Log::Error("Invalid Vector4 index " + std::to_string(index)); return 0.0f;
  }
}

float& Vector4::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: {
      Log::Error("Invalid Vector4 index " + std::to_string(index));
      static thread_local float scratch;
      // The caller may write to this reference, so it is zeroed before each use.
      scratch = 0.0f;
      return scratch;
    }
  }
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
  const Vector4 delta = target - current;
  const float sqDist = delta.sqrMagnitude();
  // A zero distance returns before the division below, even for a negative step.
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  const float dist = std::sqrt(sqDist);
  return current + delta / dist * maxDistanceDelta;
}

Vector4 Vector4::Project(const Vector4& a, const Vector4& b) {
  const float sqrMag = Dot(b, b);
  // Guards the division below against a zero or tiny b.
  if (sqrMag < Mathf::Epsilon) return Vector4();
  return b * (Dot(a, b) / sqrMag);
}

std::string Vector4::ToString() const {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
  return buffer;
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) {
  char buffer[160];
  // Nine significant digits are enough to read the same float back.
  std::snprintf(buffer, sizeof buffer, "(%.9g, %.9g, %.9g, %.9g)", v.x, v.y, v.z, v.w);
  return os << buffer;
}

}  // namespace engine
