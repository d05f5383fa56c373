/*
 * Checks the arguments of a sprite made by code, hands its ownership to a list kept per engine,
 * and registers the fields that sprite resources may set. Create either returns a fully set sprite
 * or logs the reason and returns null.
 */
#include "engine/resources/Sprite.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Sprites made by code live as long as the engine that made them.
struct CreatedSprites {
  std::vector<std::unique_ptr<Sprite>> items;
};

bool Finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit) {
  if (!texture) {
    Log::Error("Sprite.Create: the texture is null");
    return nullptr;
  }
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too.
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
    Log::Error("Sprite.Create: pixels per unit must be greater than 0");
    return nullptr;
  }
  // Must come before the bounds check, whose comparisons are all false for NaN and would let it
  // through.
  if (!Finite(rect) || !std::isfinite(pivot.x) || !std::isfinite(pivot.y)) {
    Log::Error("Sprite.Create: the rectangle and pivot must be finite numbers");
    return nullptr;
  }
  // Touching the edge is allowed: in a texture 64 wide an xMax of 64 passes and 65 is refused. An
  // area of zero size passes as well.
  if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.xMax() > texture->width ||
      rect.yMax() > texture->height) {
    Log::Error("Sprite.Create: the rectangle " + rect.ToString() + " is outside the texture '" + texture->name() +
               "' (" + std::to_string(texture->width) + "x" + std::to_string(texture->height) + ")");
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>();
  sprite->texture = Ref<Texture2D>(texture);
  sprite->rect = rect;
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  Sprite* raw = sprite.get();
  Static<CreatedSprites>().items.push_back(std::move(sprite));
  return raw;
}

KIVRA_REGISTER_ASSET(Sprite, engine::Asset) {
  type.Property("name", &Object::name, &Object::SetName)
      .Field("texture", &Sprite::texture)
      .Field("rect", &Sprite::rect)
      .Field("pivot", &Sprite::pivot)
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
      .Field("border", &Sprite::border);
}

}  // namespace engine
