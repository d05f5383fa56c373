/*
 * Converts the maths types to and from JSON, with one Codec specialisation for each type. A Read
 * fills local floats with starting values, lets the document overwrite them and assigns the target
 * only once everything has parsed, so a failed read leaves the field as it was. Most of the
 * parsing goes through ReadFloats; the starting values decide what a partly filled object means.
 */
#pragma once
// Codecs for the maths kinds. Vectors are written as arrays ([x, y, z]); rotations as
// quaternions [x, y, z, w] and read from either that or Euler angles [x, y, z]; colours as
// [r, g, b, a] or "#RRGGBB[AA]"; rectangles as {"x", "y", "width", "height"}.

#include <string>

#include "engine/core/Codec.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

namespace codec_detail {
// Fills out from an array of minCount to maxCount numbers, or from an object whose one-letter keys
// match the slots in order. Slots that the input leaves out keep what the caller put there, so out
// must hold maxCount initialised floats. On failure some slots may already be overwritten.
inline bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, const char* keys, ReadContext& ctx,
                       const char* what) {
  if (j.is_array()) {
    if (j.size() < minCount || j.size() > maxCount)
      return ctx.Fail(std::string("expected ") + what + " with " + std::to_string(minCount) +
                      (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return ctx.Fail(std::string("expected numbers in ") + what);
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    // The minimum count does not apply to objects: {"y": 5} read over (1, 2, 3) gives (1, 5, 3),
    // an empty object changes nothing, and unknown keys are ignored.
    for (size_t i = 0; i < maxCount && keys[i]; ++i) {
      std::string k(1, keys[i]);
      if (j.contains(k)) {
        if (!j[k].is_number()) return ctx.Fail(std::string("expected numbers in ") + what);
        out[i] = j[k].get<float>();
      }
    }
    return true;
  }
  return ctx.Fail(std::string("expected ") + what + ", got " + j.type_name());
}
}  // namespace codec_detail

template <>
struct Codec<Vector2> {
  static std::string Kind() { return "Vector2"; }
  static Json Write(const Vector2& v, WriteContext&) { return Json::array({v.x, v.y}); }
  static bool Read(const Json& j, Vector2& v, ReadContext& ctx) {
    float f[2] = {v.x, v.y};
    if (!codec_detail::ReadFloats(j, f, 2, 2, "xy", ctx, "a Vector2")) return false;
    v = Vector2(f[0], f[1]);
    return true;
  }
};

template <>
struct Codec<Vector3> {
  static std::string Kind() { return "Vector3"; }
  static Json Write(const Vector3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
  static bool Read(const Json& j, Vector3& v, ReadContext& ctx) {
    float f[3] = {v.x, v.y, v.z};
    if (!codec_detail::ReadFloats(j, f, 2, 3, "xyz", ctx, "a Vector3")) return false;
    // A two-number array sets z to zero, so [4, 5] gives (4, 5, 0), whereas an object without "z"
    // keeps the current z.
    v = Vector3(f[0], f[1], j.is_array() && j.size() == 2 ? 0.0f : f[2]);
    return true;
  }
};

template <>
struct Codec<Vector4> {
  static std::string Kind() { return "Vector4"; }
  static Json Write(const Vector4& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
  static bool Read(const Json& j, Vector4& v, ReadContext& ctx) {
    float f[4] = {v.x, v.y, v.z, v.w};
    if (!codec_detail::ReadFloats(j, f, 4, 4, "xyzw", ctx, "a Vector4")) return false;
    v = Vector4(f[0], f[1], f[2], f[3]);
    return true;
  }
};

template <>
struct Codec<Quaternion> {
  static std::string Kind() { return "Quaternion"; }
  static Json Write(const Quaternion& q, WriteContext&) { return Json::array({q.x, q.y, q.z, q.w}); }
  static bool Read(const Json& j, Quaternion& q, ReadContext& ctx) {
    // Starts from the identity and not from the current rotation, so an object's missing
    // components are 0, or 1 for w: {"y": 1} becomes (0, 1, 0, 1) and is then normalised to about
    // (0, 0.707, 0, 0.707).
    float f[4] = {0, 0, 0, 1};
    if (!codec_detail::ReadFloats(j, f, 3, 4, "xyzw", ctx, "a rotation")) return false;
    // Only the array's length tells the two forms apart: [0, 90, 0] is read as angles, [0, 0, 0,
    // 1] as a quaternion. An object is taken as quaternion components even when it has no "w".
    if (j.is_array() && j.size() == 3)
      q = Quaternion::Euler(Vector3(f[0], f[1], f[2]));
    else
      q = Quaternion(f[0], f[1], f[2], f[3]).normalized();
    return true;
  }
};

template <>
struct Codec<Color> {
  static std::string Kind() { return "Color"; }
  static Json Write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
  static bool Read(const Json& j, Color& c, ReadContext& ctx) {
    if (j.is_string()) {
      Color parsed;
      if (!Color::TryParseHtmlString(j.get<std::string>(), parsed))
        return ctx.Fail(R"(expected a colour such as "#FF8800", got ")" + j.get<std::string>() + "\"");
      c = parsed;
      return true;
    }
    // Alpha starts at 1 and not at the current alpha, so [1, 0, 0] comes out opaque whatever the
    // colour was before.
    float f[4] = {c.r, c.g, c.b, 1.0f};
    if (!codec_detail::ReadFloats(j, f, 3, 4, "rgba", ctx, "a colour")) return false;
    c = Color(f[0], f[1], f[2], f[3]);
    return true;
  }
};

template <>
struct Codec<Rect> {
  static std::string Kind() { return "Rect"; }
  static Json Write(const Rect& r, WriteContext&) {
    return Json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
  }
  static bool Read(const Json& j, Rect& r, ReadContext& ctx) {
    if (j.is_array()) {
      float f[4] = {0, 0, 0, 0};
      // The one-letter keys play no part here, because ReadFloats uses them only for objects, and
      // objects take the long names below.
      if (!codec_detail::ReadFloats(j, f, 4, 4, "xywh", ctx, "a Rect")) return false;
      r = Rect(f[0], f[1], f[2], f[3]);
      return true;
    }
    if (!j.is_object()) return ctx.Fail(std::string("expected a Rect, got ") + j.type_name());
    // A missing key counts as success and leaves out alone, so {"width": 10} read over (1, 2, 3,
    // 4) gives (1, 2, 10, 4).
    auto num = [&](const char* k, float& out) {
      if (!j.contains(k)) return true;
      if (!j[k].is_number()) return ctx.Fail(std::string("expected a number for ") + k);
      out = j[k].get<float>();
      return true;
    };
    float x = r.x, y = r.y, w = r.width, h = r.height;
    if (!num("x", x) || !num("y", y) || !num("width", w) || !num("height", h)) return false;
    r = Rect(x, y, w, h);
    return true;
  }
};

}  // namespace engine
