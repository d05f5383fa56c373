// The size of a downloaded picture, read from its PNG or JPEG header.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/resources/ImageHeader.h"
#include "support/EngineHarness.h"
#include "support/TestImages.h"

namespace kivra::test {
namespace {

// The span does not own the bytes. With a temporary string it is valid only until the end of the
// full expression, so pass it straight into a call and do not store it.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ImageHeaderTest, PngAndJpegSizes) {
  struct Case {
    std::string bytes;
    engine::ImageHeader::Format format;
    int width, height;
  };
  // The unequal sizes would show swapped sides, which matters because a JPEG frame stores the
  // height before the width. A side of 8192 is still accepted; 9000 is refused in the next test.
  const Case cases[] = {
      {MakePng(300, 100), engine::ImageHeader::Format::Png, 300, 100},
      {MakePng(1, 1), engine::ImageHeader::Format::Png, 1, 1},
      {MakeJpegHeader(640, 480), engine::ImageHeader::Format::Jpeg, 640, 480},
      {MakeJpegHeader(8192, 2), engine::ImageHeader::Format::Jpeg, 8192, 2},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto info = engine::ImageHeader::Read(Bytes(c.bytes), &error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->format, c.format);
    EXPECT_EQ(info->width, c.width);
    EXPECT_EQ(info->height, c.height);
  }
}

TEST(ImageHeaderTest, WhatIsNotAPictureIsRefusedWithAReason) {
  const std::string png = MakePng(20, 10);
  // Twelve bytes hold the 8-byte PNG signature and the first chunk's length, but no size yet. The
  // last two are well-formed in kind but have a width of zero or one that is too large.
  const std::string cases[] = {
      "",
      "GIF89a....",
      png.substr(0, 12),                   // the signature and no header
      std::string("\xFF\xD8\xFF\xD9", 4),  // a JPEG that ends before its frame
      MakeJpegHeader(0, 10),
      MakeJpegHeader(9000, 10),
  };
  for (const auto& bytes : cases) {
    std::string error;
    EXPECT_FALSE(engine::ImageHeader::Read(Bytes(bytes), &error)) << bytes.size();
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(engine::ImageHeader::Read(Bytes("not a picture"), &error));
  // Data of neither format gets this exact message; the cases above only need some reason.
  EXPECT_EQ(error, "not a PNG or JPEG picture");
}

TEST(ImageHeaderTest, TexturesTakeTheHeadersSize) {
  EngineHarness h;
  std::string error;
  // The size comes from the header, and the name is the one passed in. Bytes that are no picture
  // give null, not an empty texture.
  engine::Texture2D* texture = engine::ImageHeader::LoadTexture(Bytes(MakeJpegHeader(150, 100)), "tile", &error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(texture->width, 150);
  EXPECT_EQ(texture->height, 100);
  EXPECT_EQ(texture->name(), "tile");
  EXPECT_EQ(engine::ImageHeader::LoadTexture(Bytes("x"), "bad", &error), nullptr);
}

}  // namespace
}  // namespace kivra::test
