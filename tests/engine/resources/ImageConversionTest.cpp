// Textures from PNG bytes: the image's own size, and the refusals (not a PNG, damaged, cut
// short, larger than the limits).

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "engine/resources/ImageConversion.h"
#include "support/EngineHarness.h"
#include "support/TestImages.h"

namespace kivra::test {
namespace {

using engine::ImageConversion;

// Views the string's bytes without copying them, so the string has to live until the call returns.
// A temporary argument does.
engine::Texture2D* Load(const std::string& bytes, std::string* error) {
  return ImageConversion::LoadImage(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "pic", error);
}

TEST(ImageConversionTest, ATextureTakesTheImagesOwnSize) {
  EngineHarness h;
  std::string error;
  engine::Texture2D* texture = Load(MakePng(3, 2), &error);
  ASSERT_NE(texture, nullptr) << error;
  // Unequal sides would reveal a swap of width and height.
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 2);
  EXPECT_EQ(texture->name(), "pic");
}

TEST(ImageConversionTest, RefusesWhatIsNoSoundImageWithinTheLimits) {
  EngineHarness h;
  const std::string good = MakePng(4, 4);
  std::string damaged = good;
  // The XOR is sure to change the byte, while the length and the signature stay good, so the
  // damage has to be found further in.
  damaged[damaged.size() / 2] ^= 0x55;
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Forty bytes reach past a PNG's signature and header chunk, 33 bytes together, so the size is
  // readable but the image is not. The last case is one pixel over the limit.
  for (const Case& c : {Case{"empty", ""}, Case{"not a png", "GIF89a......"}, Case{"cut short", good.substr(0, 40)},
                        Case{"damaged", damaged}, Case{"too wide", MakePng(ImageConversion::kMaxDimension + 1, 1)}}) {
    SCOPED_TRACE(c.what);
    // A fresh string for each case, so a message left by an earlier one cannot pass.
    std::string error;
    EXPECT_EQ(Load(c.bytes, &error), nullptr);
    EXPECT_NE(error, "");
  }
}

}  // namespace
}  // namespace kivra::test
