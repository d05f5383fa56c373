// Render textures, material records from the resources, the screen's sleep setting, the audio
// listener's presence and state, audio sources as state.

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/resources/ResourcesLoad.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

TEST(RenderTextureTest, KeepsItsSizeAndDepthWithinLimits) {
  engine::RenderTexture eyes(2048, 1024, 16);
  EXPECT_EQ(eyes.width, 2048);
  EXPECT_EQ(eyes.height, 1024);
  EXPECT_EQ(eyes.depth, 16);
  // Sizes below 1 are raised to 1, and a depth of 7, which is not supported, becomes 24.
  engine::RenderTexture odd(0, -3, 7);
  EXPECT_EQ(odd.width, 1);
  EXPECT_EQ(odd.height, 1);
  EXPECT_EQ(odd.depth, 24);
}

TEST(MaterialTest, TheDistortionMaterialLoadsFromTheResources) {
  EngineHarness h;
  auto* m = engine::Resources::Load<engine::Material>("Materials/ALPSDistortion");
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->shader.empty());
  EXPECT_TRUE(m->HasProperty("_K1"));
  EXPECT_GT(m->GetFloat("_K1"), 0.0f);
  // A missing property reads as 0 without failing, so HasProperty is needed to tell it from a
  // stored 0.
  EXPECT_EQ(m->GetFloat("_Missing"), 0.0f);
  // Loading the same path again gives the same pointer, so a change made through one user's
  // pointer is seen by the others.
  EXPECT_EQ(engine::Resources::Load<engine::Material>("Materials/ALPSDistortion"), m) << "loaded once";
  // An unknown path gives null, which callers have to check.
  EXPECT_EQ(engine::Resources::Load<engine::Material>("Materials/Nope"), nullptr);
}

TEST(MaterialTest, TexturesAreWeakHandles) {
  EngineHarness h;
  engine::Material m;
  auto tex = std::make_unique<engine::RenderTexture>(64, 64, 0);
  m.SetTexture("_MainTex", tex.get());
  EXPECT_EQ(m.GetTexture("_MainTex"), tex.get());
  // The test owns the texture and the material does not keep it alive. Once it is destroyed the
  // material answers null instead of a dangling pointer.
  tex.reset();
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
}

TEST(ScreenSleepTest, DefaultsToTheSystemAndTakesOnlyKnownValues) {
  EngineHarness h;
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  // A negative number that is no named setting is ignored and NeverSleep stays, while a positive
  // number such as 30 is taken as it is.
  engine::Screen::SetSleepTimeout(-5);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  engine::Screen::SetSleepTimeout(30);
  EXPECT_EQ(engine::Screen::sleepTimeout(), 30);
  // The setting is static, so without a reset on relaunch the 30 would leak into the next run.
  h.Relaunch();
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting) << "per process";
}

TEST(AudioListenerTest, PresenceIsFoundByTypeAndTheVolumeIsClamped) {
  EngineHarness h;
  // The harness starts without a listener, so the one found below can only come from the scene.
  EXPECT_EQ(engine::FindObjectOfType<engine::AudioListener>(), nullptr);
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Cam", "components": [{"type": "AudioListener"}]}]})"));
  EXPECT_NE(engine::FindObjectOfType<engine::AudioListener>(), nullptr);
  // Volume and pause are static and need no listener object; 2.0 is cut to the upper limit of 1.
  engine::AudioListener::SetVolume(2.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  engine::AudioListener::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
  engine::AudioListener::SetPause(true);
  EXPECT_TRUE(engine::AudioListener::pause());
}

TEST(AudioSourceTest, SceneDataSetsItsSwitchesAndItPlaysPausesAndStopsAsState) {
  EngineHarness h;
  // The volume of 3 goes through the same limit as one set from code and ends as 1. Turning
  // playOnAwake off keeps the source silent until Play is called, which the first isPlaying check
  // relies on.
  ASSERT_TRUE(h.LoadSceneJson(
      R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "mute": true, "loop": true,
                                                          "playOnAwake": false, "volume": 3}]}]})"));
  auto* source = h.Find("Music")->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->mute);
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "clamped";
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  // A paused source counts as not playing, just like a stopped one, so isPlaying alone cannot tell
  // the two apart. UnPause takes up what Pause interrupted.
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace kivra::test
