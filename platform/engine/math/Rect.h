#pragma once
// A 2D rectangle from a corner (x, y) and a size. Width and height may be negative (an
// "inverted" rect, whose xMin is then larger than xMax). == is exact, as the engine's.

#include <iosfwd>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static const Rect zero;

  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  constexpr void Set(float newX, float newY, float newWidth, float newHeight) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // Setting a min edge keeps the matching max edge where it was, and the reverse.
  constexpr void SetXMin(float value) {
    const float oldXMax = xMax();
    x = value;
    width = oldXMax - x;
  }
  constexpr void SetYMin(float value) {
    const float oldYMax = yMax();
    y = value;
    height = oldYMax - y;
  }
  constexpr void SetXMax(float value) { width = value - x; }
  constexpr void SetYMax(float value) { height = value - y; }
  constexpr void SetMin(const Vector2& value) {
    SetXMin(value.x);
    SetYMin(value.y);
  }
  constexpr void SetMax(const Vector2& value) {
    SetXMax(value.x);
    SetYMax(value.y);
  }
  constexpr void SetPosition(const Vector2& value) {
    x = value.x;
    y = value.y;
  }
  constexpr void SetSize(const Vector2& value) {
    width = value.x;
    height = value.y;
  }
  // Moves the rect so its centre is at value, keeping its size.
  constexpr void SetCenter(const Vector2& value) {
    x = value.x - width / 2.0f;
    y = value.y - height / 2.0f;
  }

  // Min edges inclusive, max edges exclusive. Without allowInverse an inverted rect contains
  // nothing; with it, the rect is taken between its edges whichever way round they are.
  constexpr bool Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  bool Contains(const Vector2& point, bool allowInverse) const;
  // True when the interiors overlap: rects that only touch along an edge do not.
  constexpr bool Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
  }
  bool Overlaps(const Rect& other, bool allowInverse) const;

  // (0, 0) at the min corner, (1, 1) at the max corner; the point is clamped into the rect.
  static Vector2 PointToNormalized(const Rect& rect, const Vector2& point);
  static Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalized);

  // "(x:x.xx, y:y.yy, width:w.ww, height:h.hh)", the engine's default formatting.
  std::string ToString() const;

  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace engine
