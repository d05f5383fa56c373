/*
 * Tells PNG from JPEG by the leading bytes, has stb_image read the size from the header, and
 * builds a texture of that size. LoadTexture relies on Read for checking, so a texture is made
 * only from a size of 1 to kMaxDimension a side. Each refusal goes through Fail, which accepts a
 * null `error`, and ends as nullopt or a null texture.
 */
#include "engine/resources/ImageHeader.h"

#include <stb_image.h>

#include <array>
#include <climits>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// Textures made here live as long as the engine that made them.
struct HeaderTextures {
  std::vector<std::unique_ptr<Texture2D>> items;
};

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
  if (bytes.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (bytes[i] != prefix[i]) return false;
  return true;
}

std::optional<ImageHeader::Format> Sniff(std::span<const std::uint8_t> bytes) {
  if (StartsWith(bytes, kPngSignature)) return ImageHeader::Format::Png;
  constexpr std::array<std::uint8_t, 3> kJpegStart{0xFF, 0xD8, 0xFF};
  if (StartsWith(bytes, kJpegStart)) return ImageHeader::Format::Jpeg;
  return std::nullopt;
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

std::optional<ImageHeader::Info> ImageHeader::Read(std::span<const std::uint8_t> bytes, std::string* error) {
  // Comes before the call to stb_image, which takes the length as an int: at most 16777216 bytes
  // reach the cast, so it cannot overflow.
  if (bytes.size() > kMaxBytes) {
    Fail(error, "the picture is larger than " + std::to_string(kMaxBytes) + " bytes");
    return std::nullopt;
  }
  const auto format = Sniff(bytes);
  if (!format) {
    Fail(error, "not a PNG or JPEG picture");
    return std::nullopt;
  }
  int width = 0;
  int height = 0;
  int components = 0;
  if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &components) == 0) {
    const char* reason = stbi_failure_reason();
    // The reason may be null, and building a std::string from a null pointer is undefined, hence
    // the fallback word.
    Fail(error, std::string("the picture's header does not read: ") + (reason ? reason : "damaged"));
    return std::nullopt;
  }
  if (width <= 0 || height <= 0) {
    Fail(error, "the picture is empty");
    return std::nullopt;
  }
  if (width > kMaxDimension || height > kMaxDimension) {
    Fail(error, "the picture is larger than " + std::to_string(kMaxDimension) + " pixels a side");
    return std::nullopt;
  }
  return Info{*format, width, height};
}

Texture2D* ImageHeader::LoadTexture(std::span<const std::uint8_t> bytes, const std::string& name, std::string* error) {
  const auto info = Read(bytes, error);
  if (!info) return nullptr;
  auto texture = std::make_unique<Texture2D>(info->width, info->height);
  texture->SetName(name);
  Texture2D* raw = texture.get();
  // Moving the unique_ptr, now or when the vector grows, leaves the texture itself in place, so
  // `raw` stays valid.
  Static<HeaderTextures>().items.push_back(std::move(texture));
  return raw;
}

}  // namespace engine
