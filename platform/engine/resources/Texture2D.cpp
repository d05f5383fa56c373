/*
 * Clamps negative sizes to 0 in the constructor and registers the texture's name, width and height
 * for reflection.
 */
#include "engine/resources/Texture2D.h"

#include "engine/core/Reflect.h"

namespace engine {

Texture2D::Texture2D(int w, int h) : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h) {}

KIVRA_REGISTER_ASSET(Texture2D, engine::Asset) {
  type.Property("name", &Object::name, &Object::SetName)
      .Field("width", &Texture2D::width)
      .Field("height", &Texture2D::height);
}

}  // namespace engine
