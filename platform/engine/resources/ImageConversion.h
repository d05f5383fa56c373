#pragma once
// Textures made from image files received at run time (the engine's ImageConversion.LoadImage):
// PNG, decoded with libpng under limits on the input size and the pixel dimensions. The
// texture takes the image's own width and height, without mipmaps; nothing is drawn, so the
// pixels are checked and then dropped. Textures made here live as long as the running engine.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/resources/Texture2D.h"

namespace engine {

class ImageConversion {
 public:
  static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;
  static constexpr int kMaxDimension = 8192;

  ImageConversion() = delete;

  // A new texture named `name` from the encoded image, or none with the reason in `error`.
  static Texture2D* LoadImage(std::span<const std::uint8_t> bytes, const std::string& name, std::string* error);
};

}  // namespace engine
