#pragma once
// The size of a picture received at run time, read from its PNG or JPEG header by stb_image,
// without decoding the pixels: all a headless texture needs. Anything else (another format, a
// damaged or truncated header, a size of 0 or over kMaxDimension a side, more than kMaxBytes)
// is refused with the reason.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/resources/Texture2D.h"

namespace engine {

class ImageHeader {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{16} * 1024 * 1024;
  static constexpr int kMaxDimension = 8192;

  enum class Format { Png, Jpeg };
  struct Info {
    Format format = Format::Png;
    int width = 0;
    int height = 0;
  };

  ImageHeader() = delete;

  // The picture's format and size; none with the reason in `error`.
  static std::optional<Info> Read(std::span<const std::uint8_t> bytes, std::string* error);
  // A new texture named `name` of the picture's size (kept as long as the running engine);
  // none with the reason in `error`.
  static Texture2D* LoadTexture(std::span<const std::uint8_t> bytes, const std::string& name, std::string* error);
};

}  // namespace engine
