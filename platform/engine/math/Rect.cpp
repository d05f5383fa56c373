/*
 * Tests points and rects that may be inverted, converts between points and 0-to-1 coordinates, and
 * formats text. With allowInverse false, the tests hand over to the inline versions in the header.
 * With it true, Contains picks the edge rule per axis from the sign of the size, while Overlaps
 * reorders copies of both rects first.
 */
#include "engine/math/Rect.h"

#include <cstdio>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The same area with non-negative width and height.
Rect OrderMinMax(Rect rect) {
  if (rect.xMin() > rect.xMax()) {
    // SetXMin overwrites x, so the old value is saved first. With x 5 and width -3, edges 5 and 2
    // become x 2 and width 3.
    const float temp = rect.xMin();
    rect.SetXMin(rect.xMax());
    rect.SetXMax(temp);
  }
  if (rect.yMin() > rect.yMax()) {
    const float temp = rect.yMin();
    rect.SetYMin(rect.yMax());
    rect.SetYMax(temp);
  }
  return rect;
}

// Along one axis: [min, max) for a forward span, (max, min] for an inverted one.
bool InSpan(float value, float min, float max, float size) {
  // The edge at x or y stays inclusive either way: x 5 with width -3 accepts 5 but not 2.
  if (size < 0.0f) return value <= min && value > max;
  return value >= min && value < max;
}

}  // namespace

bool Rect::Contains(const Vector2& point, bool allowInverse) const {
  if (!allowInverse) return Contains(point);
  return InSpan(point.x, xMin(), xMax(), width) && InSpan(point.y, yMin(), yMax(), height);
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
  if (!allowInverse) return Overlaps(other);
  return OrderMinMax(*this).Overlaps(OrderMinMax(other));
}

Vector2 Rect::PointToNormalized(const Rect& rect, const Vector2& point) {
  return {Mathf::InverseLerp(rect.x, rect.xMax(), point.x), Mathf::InverseLerp(rect.y, rect.yMax(), point.y)};
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, const Vector2& normalized) {
  return {Mathf::Lerp(rect.x, rect.xMax(), normalized.x), Mathf::Lerp(rect.y, rect.yMax(), normalized.y)};
}

std::string Rect::ToString() const {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", x, y, width, height);
  return buffer;
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
  char buffer[192];
  std::snprintf(buffer, sizeof buffer, "(x:%.9g, y:%.9g, width:%.9g, height:%.9g)", r.x, r.y, r.width, r.height);
  return os << buffer;
}

}  // namespace engine
