// Images, raw images and their assets: sprites and textures from resources, sprites made by
// code, and fill amounts from scene data.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceCache.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::Image;
using engine::Rect;
using engine::Sprite;
using engine::Texture2D;
using engine::Vector2;

// Checks images from scene data, from resource files and from code, with the resource tests
// running on a harness that overlays the "ui" fixture folder. Sprites are loaded by name, tied to
// their textures and compared field by field, then scenes refer to them by the same names. Bad
// input is expected to give null or a failed load, along with a logged message that names the
// cause. The last test makes sprites by code and relaunches the engine to see them go.
EngineHarness::Options WithUiFixtures() {
  EngineHarness::Options o;
  o.overlays = {std::string(KIVRA_TEST_FIXTURES) + "/ui"};
  return o;
}

TEST(UiImageTest, FillAmountFromSceneDataIsClamped) {
  struct Case {
    const char* amount;
    float expected;
  };
  // The amounts are pasted into the JSON as raw text, so "2" also covers a whole number given to a
  // float field. Anything below 0 becomes 0 and anything above 1 becomes 1.
  const Case cases[] = {{"0.25", 0.25f}, {"1.5", 1.0f}, {"-3", 0.0f}, {"2", 1.0f}};
  for (const auto& c : cases) {
    EngineHarness h;
    ASSERT_TRUE(h.LoadSceneJson(std::string(R"({"objects": [{"name": "Bar", "components": [
      {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": )") +
                                c.amount + "}]}]}"));
    auto* image = h.Find("Bar")->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.expected) << c.amount;
    EXPECT_EQ(image->type, engine::ImageType::Filled);
    EXPECT_EQ(image->fillMethod, engine::FillMethod::Horizontal);
  }
}

TEST(UiImageTest, SpriteAndTextureLoadAsResources) {
  EngineHarness h(WithUiFixtures());
  Sprite* s = engine::Resources::Load<Sprite>("ui/Play");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "Play");
  EXPECT_EQ(s->resourceName(), "ui/Play");
  EXPECT_EQ(s->rect, Rect(0, 64, 64, 32));
  EXPECT_EQ(s->pivot, Vector2(0.5f, 0.0f));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit, 50.0f);
  EXPECT_FLOAT_EQ(s->border.z, 4.0f);
  ASSERT_NE(s->texture.get(), nullptr);
  EXPECT_EQ(s->texture->width, 256);
  EXPECT_EQ(s->texture->height, 128);
  // The sprite's texture and the one loaded by name are the same object, not two copies of one
  // file.
  EXPECT_EQ(s->texture.get(), engine::Resources::Load<Texture2D>("ui/Atlas"));
  EXPECT_EQ(engine::Resources::Load<Sprite>("ui/Play"), s);  // loaded once
  // Defaults where the resource says nothing.
  Sprite* pressed = engine::Resources::Load<Sprite>("ui/PlayPressed");
  ASSERT_NE(pressed, nullptr);
  // With no pivot or scale in the resource, the pivot is the centre and the scale is 100 pixels
  // per unit.
  EXPECT_EQ(pressed->pivot, Vector2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(pressed->pixelsPerUnit, 100.0f);
  // A texture is not a sprite.
  EXPECT_EQ(engine::Resources::Load<Sprite>("ui/Atlas"), nullptr);
}

TEST(UiImageTest, BadSpriteResourcesFailWithAnError) {
  EngineHarness h(WithUiFixtures());
  struct Case {
    const char* name;
    const char* mentions;
  };
  const Case cases[] = {
      {"ui/BrokenSprite", "no resource 'ui/NoSuchTexture'"},
      {"ui/WrongField", "field 'colour'"},
  };
  for (const auto& c : cases) {
    // Cleared for each row, so a message left by the row before cannot satisfy the check.
    h.log().Clear();
    EXPECT_EQ(engine::Resources::Load<Sprite>(c.name), nullptr) << c.name;
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, c.mentions)) << c.name;
  }
  EXPECT_EQ(engine::Resources::Load<Sprite>("ui/Nothing"), nullptr);
  // A scene naming a sprite that is not there does not load.
  EXPECT_FALSE(
      h.LoadSceneJson(R"({"objects": [{"name": "I", "components": [{"type": "Image", "sprite": "ui/Nothing"}]}]})"));
  EXPECT_TRUE(h.log().Contains("no resource 'ui/Nothing'"));
}

TEST(UiImageTest, ScenesReferToSpritesAndTexturesByName) {
  EngineHarness h(WithUiFixtures());
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "referencePixelsPerUnit": 100}],
     "children": [
       {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "ui/Play",
          "color": "#80FF00", "raycastTarget": false, "preserveAspect": true}]},
       {"name": "Photo", "components": [{"type": "RectTransform"}, {"type": "RawImage", "texture": "ui/Atlas",
          "uvRect": {"x": 0, "y": 0, "width": 0.5, "height": 0.25}}]}]}
  ]})"));
  auto* image = h.Find("Canvas/Icon")->GetComponent<Image>();
  EXPECT_EQ(image->sprite->resourceName(), "ui/Play");
  EXPECT_FALSE(image->raycastTarget);
  // Hex 80 is 128, so red is 128 / 255, about 0.502. The check allows a small tolerance because
  // that fraction is not exact in a float.
  EXPECT_NEAR(image->color.r, 128.0f / 255.0f, 1e-6);
  // Native size: 64 x 32 pixels at 50 per unit against the canvas's 100.
  image->SetNativeSize();
  auto* rt = dynamic_cast<engine::RectTransform*>(h.Find("Canvas/Icon")->transform());
  // The scale is 100 / 50 = 2, so 64 x 32 becomes 128 x 64.
  EXPECT_EQ(rt->sizeDelta(), Vector2(128, 64));

  auto* raw = h.Find("Canvas/Photo")->GetComponent<engine::RawImage>();
  EXPECT_EQ(raw->texture->width, 256);
  raw->SetNativeSize();
  auto* photo = dynamic_cast<engine::RectTransform*>(h.Find("Canvas/Photo")->transform());
  // A raw image is sized by the part of the texture its uvRect covers: 256 * 0.5 = 128 wide and
  // 128 * 0.25 = 32 high.
  EXPECT_EQ(photo->sizeDelta(), Vector2(128, 32));
}

TEST(UiImageTest, SpritesMadeByCodeBelongToTheEngine) {
  EngineHarness h;
  Texture2D texture(64, 64);
  texture.SetName("Generated");
  Sprite* s = Sprite::Create(&texture, Rect(0, 0, 32, 64), Vector2(0, 0), 32);
  ASSERT_NE(s, nullptr);
  // The sprite refers to the caller's texture and does not copy it.
  EXPECT_EQ(s->texture.get(), &texture);
  EXPECT_EQ(s->rect, Rect(0, 0, 32, 64));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit, 32.0f);
  // This Ref does not keep the sprite alive. It turns false once the engine has let the sprite go,
  // whereas the raw pointer s would give no sign and must not be used after the relaunch.
  engine::Ref<Sprite> kept(s);

  struct Bad {
    Texture2D* texture;
    Rect rect;
    float ppu;
    const char* mentions;
  };
  // Each row breaks one rule: no texture, a rect running past the right edge (40 + 32 = 72, over
  // 64), a rect starting at -1, and a scale of 0. Create returns null and logs the reason for all
  // of them.
  const Bad bad[] = {
      {nullptr, Rect(0, 0, 1, 1), 100, "texture is null"},
      {&texture, Rect(40, 0, 32, 32), 100, "outside the texture 'Generated'"},
      {&texture, Rect(-1, 0, 8, 8), 100, "outside the texture"},
      {&texture, Rect(0, 0, 8, 8), 0, "pixels per unit"},
  };
  for (const auto& b : bad) {
    h.log().Clear();
    EXPECT_EQ(Sprite::Create(b.texture, b.rect, Vector2(0.5f, 0.5f), b.ppu), nullptr) << b.mentions;
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, b.mentions)) << b.mentions;
  }
  // Relaunching ends the engine that owns the sprite; the test never deletes it.
  h.Relaunch();
  EXPECT_FALSE(kept);  // gone with the engine that made it
}

}  // namespace
}  // namespace kivra::test
