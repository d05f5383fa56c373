// Clip playback kept as state, and canvases' place in the hierarchy.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Canvas.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::Animation;

// Loads small scenes from JSON into a fresh EngineHarness and checks what the components report.
// The first test drives clip playback as plain state: a clip starts by default, by Play or by
// message, and ends by Stop. The second asks two nested canvases which of them is the root, before
// and after the outer one is disabled.
TEST(UiAnimationTest, PlaysTheDefaultClipAtStartUntilStopped) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "Auto", "components": [{"type": "Animation", "clip": "Spin", "clips": ["Wave"]}]},
    {"name": "Manual", "components": [{"type": "Animation", "clip": "Spin", "playAutomatically": false}]},
    {"name": "Empty", "components": [{"type": "Animation"}]}
  ]})"));
  auto* autoPlay = h.Find("Auto")->GetComponent<Animation>();
  auto* manual = h.Find("Manual")->GetComponent<Animation>();
  h.Step();
  EXPECT_TRUE(autoPlay->IsPlaying("Spin"));
  EXPECT_FALSE(manual->isPlaying());
  EXPECT_FALSE(h.Find("Empty")->GetComponent<Animation>()->isPlaying());

  EXPECT_TRUE(autoPlay->Play("Wave"));
  EXPECT_FALSE(autoPlay->IsPlaying("Spin"));
  autoPlay->Stop("Spin");  // not the one playing
  EXPECT_TRUE(autoPlay->isPlaying());
  autoPlay->Stop();
  EXPECT_FALSE(autoPlay->isPlaying());

  // Manual lists no "Wave", so Play returns false, logs a warning and starts nothing.
  EXPECT_FALSE(manual->Play("Wave"));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "Wave could not be played"));
  EXPECT_FALSE(manual->isPlaying());
  // By name, an empty name is the default clip.
  h.Find("Manual")->SendMessage("Play");
  EXPECT_TRUE(manual->IsPlaying("Spin"));
}

TEST(UiCanvasTest, NestedCanvasesAreNotRoots) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "Hud", "components": [{"type": "Canvas", "renderMode": 2}], "children": [
      {"name": "Panel", "children": [{"name": "Popup", "components": [{"type": "Canvas", "overrideSorting": true}]}]}]}
  ]})"));
  auto* hud = h.Find("Hud")->GetComponent<engine::Canvas>();
  auto* popup = h.Find("Hud/Panel/Popup")->GetComponent<engine::Canvas>();
  // The scene gives the mode as the number 2, which reads as WorldSpace.
  EXPECT_EQ(hud->renderMode, engine::RenderMode::WorldSpace);
  EXPECT_TRUE(hud->isRootCanvas());
  EXPECT_FALSE(popup->isRootCanvas());
  EXPECT_EQ(popup->rootCanvas(), hud);
  // A disabled canvas no longer counts as a root for those below it, so Popup becomes its own root
  // without moving in the hierarchy.
  hud->SetEnabled(false);
  EXPECT_TRUE(popup->isRootCanvas());
  EXPECT_EQ(popup->rootCanvas(), popup);
}

}  // namespace
}  // namespace kivra::test
