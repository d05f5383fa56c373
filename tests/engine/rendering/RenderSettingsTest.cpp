// Render settings as values: each scene brings its own sky (or none), code changes them while
// the scene runs, and settings that are no settings fail the scene's load.

#include <gtest/gtest.h>

#include "engine/rendering/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::RenderSettings;

TEST(RenderSettingsTest, EachSceneBringsItsOwnSettingsAndCodeChangesThem) {
  EngineHarness h;
  // Colours are listed as red, green, blue, alpha, so the 0.3 checked below is blue.
  ASSERT_TRUE(h.LoadSceneJson(R"({"renderSettings": {"skybox": "Materials/Sky/Forest", "fog": true,
                                   "fogColor": [0.1, 0.2, 0.3, 1]}, "objects": []})"));
  ASSERT_NE(RenderSettings::skybox(), nullptr);
  // The sky is a material loaded by its resource path, and it keeps that path as its resource
  // name.
  EXPECT_EQ(RenderSettings::skybox()->resourceName(), "Materials/Sky/Forest");
  EXPECT_EQ(RenderSettings::skybox()->shader, "Skybox/Procedural");
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_FLOAT_EQ(RenderSettings::fogColor().b, 0.3f);

  auto* desert = engine::Resources::Load<engine::Material>("Materials/Sky/Desert");
  ASSERT_NE(desert, nullptr);
  // A sky set from code lasts only as long as the scene: the next load drops it as well as the
  // first scene's fog.
  RenderSettings::SetSkybox(desert);
  EXPECT_EQ(RenderSettings::skybox(), desert);

  // The next scene names none: the defaults.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "plain"));
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  EXPECT_FALSE(RenderSettings::fog());
}

TEST(RenderSettingsTest, SettingsThatAreNoSettingsFailTheLoadAndTheSceneStays) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"renderSettings": {"skybox": "Materials/Sky/Cave"}, "objects": []})", "first"));
  // Four ways to be wrong: an unknown field, a material that does not exist, a value of the wrong
  // type, and a list where an object belongs.
  for (const char* bad :
       {R"({"renderSettings": {"sky": "Materials/Sky/Cave"}, "objects": []})",
        R"({"renderSettings": {"skybox": "Materials/NoSuchSky"}, "objects": []})",
        R"({"renderSettings": {"fog": "yes"}, "objects": []})", R"({"renderSettings": [1], "objects": []})"}) {
    EXPECT_FALSE(h.LoadSceneJson(bad, "second")) << bad;
    // A refused load must leave both the old scene and its sky in place, so the settings have to
    // be checked before anything is replaced. A half-done load would show here as a missing or
    // changed sky.
    EXPECT_EQ(h.engine().scenes().GetActiveScene()->name(), "first");
    ASSERT_NE(RenderSettings::skybox(), nullptr);
    EXPECT_EQ(RenderSettings::skybox()->resourceName(), "Materials/Sky/Cave");
  }
  // The message names the section and the field, so a typing error in scene data can be found.
  EXPECT_TRUE(h.log().Contains("'renderSettings': unknown field 'sky'"));
}

}  // namespace
}  // namespace kivra::test
