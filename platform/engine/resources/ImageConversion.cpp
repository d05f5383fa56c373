/*
 * Checks that the bytes are a whole PNG within the limits and makes a texture of its dimensions.
 * LoadImage tests the size, DecodePng has libpng read each row, and the finished texture goes into
 * the engine's CreatedTextures, which owns it. libpng pulls its input through ReadBytes and
 * reports errors through OnError, which jumps back into DecodePng.
 */
#include "engine/resources/ImageConversion.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// Textures made by code live as long as the engine that made them.
struct CreatedTextures {
  std::vector<std::unique_ptr<Texture2D>> items;
};

struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

struct Failure {
  std::string message;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  // Subtracting avoids the overflow that adding count to the position could cause. png_error does
  // not return, so the copy is not reached.
  if (count > reader->bytes.size() - reader->at) png_error(png, "the image data ends early");
  std::memcpy(out, reader->bytes.data() + reader->at, count);
  reader->at += count;
}

void OnError(png_structp png, png_const_charp message) {
  if (auto* failure = static_cast<Failure*>(png_get_error_ptr(png))) failure->message = message ? message : "bad image";
  // libpng requires that an error handler never returns; this resumes at the setjmp in DecodePng.
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Decodes the whole image (so a damaged one is refused) and reports its size. Only plain data
// lives across the setjmp point; the rows buffer is owned outside it.
bool DecodePng(std::span<const std::uint8_t> bytes, int& width, int& height, std::string& error) {
  // The length is tested first, as the signature check reads eight bytes.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    error = "not a PNG image";
    return false;
  }
  Failure failure;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
  if (!png) {
    error = "the image decoder could not start";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "the image decoder could not start";
    return false;
  }
  Reader reader{bytes, 0};
  std::vector<png_byte> row;
  // Volatile because it changes after setjmp; a plain local could have an indeterminate value
  // after the jump.
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &reader, ReadBytes);
    png_set_user_limits(png, ImageConversion::kMaxDimension, ImageConversion::kMaxDimension);
    png_set_chunk_malloc_max(png, ImageConversion::kMaxBytes);
    png_read_info(png, info);
    // These conversions turn each PNG colour type into 8-bit RGBA, so a row of 100 pixels takes
    // 400 bytes. They must be set before png_read_update_info, which works out the row size.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    row.resize(png_get_rowbytes(png, info));
    // An interlaced image takes seven passes, others one; the same row is overwritten since the
    // pixels are not kept.
    for (int pass = 0; pass < passes; ++pass)
      for (int y = 0; y < height; ++y) png_read_row(png, row.data(), nullptr);
    // Reads on to the end chunk, so a file cut off after its pixels fails too.
    png_read_end(png, nullptr);
    ok = true;
  } else {
    error = failure.message.empty() ? "bad image" : failure.message;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

}  // namespace

Texture2D* ImageConversion::LoadImage(std::span<const std::uint8_t> bytes, const std::string& name,
                                      std::string* error) {
  std::string why;
  int width = 0;
  int height = 0;
  if (bytes.size() > kMaxBytes) {
    why = "the image is larger than " + std::to_string(kMaxBytes) + " bytes";
  } else if (DecodePng(bytes, width, height, why) && (width <= 0 || height <= 0)) {
    why = "the image is empty";
  }
  if (!why.empty()) {
    if (error) *error = why;
    return nullptr;
  }
  auto texture = std::make_unique<Texture2D>(width, height);
  texture->SetName(name);
  // Taken before the move empties `texture`; the list owns the object, so callers must not delete
  // it.
  Texture2D* raw = texture.get();
  Static<CreatedTextures>().items.push_back(std::move(texture));
  return raw;
}

}  // namespace engine
