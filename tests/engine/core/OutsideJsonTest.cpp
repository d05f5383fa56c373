// Outside JSON read from files: scenes, prefabs, configuration resources and the services file.
// A number too large for its type or nesting deep enough to exhaust the stack gives one error
// line naming the file; the current scene stays.

#include <gtest/gtest.h>

#include <fstream>

#include "TestProbes.h"
#include "engine/resources/ResourceCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/JsonReader.h"
#include "services/ServicesConfig.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace kivra::test {
namespace {

// Writes faulty JSON files into a temporary folder and lets the engine or the services
// configuration read them. DeepScene, DeepArray and BadTexts supply the faults: a number out of
// range, excessive nesting and text that breaks off. The same bad texts are used first as scenes
// and then as resources and prefabs, through an overlay folder handed to the harness. Each load
// must fail in the ordinary way, with a log line or error that gives the file and the reason.
void Write(const std::filesystem::path& file, const std::string& text) {
  // Opening a stream does not create folders, and the tests write to nested paths such as
  // "scenes/good.json".
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A scene whose objects nest `levels` deep through their children.
std::string DeepScene(int levels) {
  // The first loop opens an object and its children array for each level, and the second closes
  // them in pairs. One level gives {"objects": [{"name": "L", "children": []}]}.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

// The brackets balance, so the text is valid JSON and only its depth can be refused.
std::string DeepArray(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// One faulty text: name serves as both file name and scene or resource name, and reason is a
// fragment expected in the log.
struct BadText {
  const char* name;
  std::string text;
  const char* reason;
};

const std::vector<BadText>& BadTexts() {
  // 1e400 lies beyond the range of a double, which ends near 1.8e308. The last text stops where a
  // value should follow.
  static const std::vector<BadText> cases = {
      {"overflow", R"({"objects": [{"name": "A", "layer": 1e400}]})", "number overflow"},
      {"deep", DeepScene(5000), "nested deeper than"},
      {"truncated", R"({"objects": [{"name": )", "parse error"},
  };
  return cases;
}

TEST(OutsideJsonTest, ReaderRefusesOverflowDeepNestingAndBrokenTextWithAReason) {
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"1e400", "number overflow"},
      {R"({"a": [-1e400]})", "number overflow"},
      {DeepArray(65), "nested deeper than 64 levels"},
      {R"({"a": "[[[[" })", ""},  // brackets inside strings do not count
      {"{", "parse error"},
      {"", "parse error"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto doc = engine::JsonReader::Parse(c.text, &error);
    // An empty reason marks the one text that must be accepted.
    if (std::string(c.reason).empty()) {
      EXPECT_TRUE(doc.has_value()) << c.text << ": " << error;
    } else {
      EXPECT_FALSE(doc.has_value()) << c.text.substr(0, 40);
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
  // 64 levels are still accepted and 65, in the table above, are not, which fixes the limit
  // exactly.
  EXPECT_TRUE(engine::JsonReader::Parse(DeepArray(64)).has_value());
}

TEST(OutsideJsonTest, BadSceneGivesOneErrorNamingItsFileAndTheCurrentSceneStays) {
  TempDir overlay("kivra-outside-json");
  // The array is left open here; the loop adds the name of each bad scene and "]}" closes the text
  // when it is written.
  std::string list = R"({"scenes": ["startup", "good")";
  for (const auto& c : BadTexts()) {
    list += std::string(", \"") + c.name + "\"";
    Write(overlay / ("scenes/" + std::string(c.name) + ".json"), c.text);
  }
  Write(overlay / "build.json", list + "]}");
  Write(overlay / "scenes/good.json", R"({"objects": [{"name": "Keep"}]})");
  EngineHarness h(EngineHarness::Options{.overlays = {overlay.path()}});
  // A working scene has to be active first, so that there is something for the failed loads to
  // leave in place.
  ASSERT_TRUE(h.LoadScene("good"));
  for (const auto& c : BadTexts()) {
    h.log().Clear();
    EXPECT_FALSE(h.LoadScene(c.name)) << c.name;
    const std::string file = "scenes/" + std::string(c.name) + ".json";
    EXPECT_TRUE(h.log().Contains(file + ": ")) << c.name;
    EXPECT_TRUE(h.log().Contains(c.reason)) << c.name;
    // Checked after every failure, so no bad file may unload or replace the scene, even in part.
    EXPECT_EQ(h.engine().scenes().GetActiveScene()->name(), "good");
    EXPECT_NE(h.Find("Keep"), nullptr);
  }
}

TEST(OutsideJsonTest, BadResourceAndPrefabGiveOneErrorNamingTheirFile) {
  TempDir overlay("kivra-outside-json");
  for (const auto& c : BadTexts()) Write(overlay / ("resources/Bad/" + std::string(c.name) + ".json"), c.text);
  EngineHarness h(EngineHarness::Options{.overlays = {overlay.path()}});
  for (const auto& c : BadTexts()) {
    const std::string name = "Bad/" + std::string(c.name);
    h.log().Clear();
    // Each file is asked for both as an object and as a prefab; both must give null instead of
    // throwing.
    EXPECT_EQ(engine::Resources::LoadObject(name, nullptr), nullptr) << c.name;
    EXPECT_EQ(engine::Resources::LoadPrefab(name), nullptr) << c.name;
    EXPECT_TRUE(h.log().Contains("resources/" + name + ".json: ")) << c.name;
    EXPECT_TRUE(h.log().Contains(c.reason)) << c.name;
  }
}

TEST(OutsideJsonTest, BadServicesFileIsRefusedWithItsName) {
  TempDir dir("kivra-outside-json");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"sensors": {"compass": 1e400}})", "number overflow"},
      // About 20 KB nested 10,000 levels deep.
      {"{\"sensors\": " + DeepArray(10000) + "}", "nested deeper than 64 levels"},
  };
  for (const auto& [text, reason] : cases) {
    const auto file = dir / "services.json";
    // Every case overwrites the same file, so the name expected in the error stays the same while
    // the reason changes.
    Write(file, text);
    engine::Json document;
    std::string error;
    EXPECT_FALSE(services::ServicesConfig::ReadFile(file, document, error));
    EXPECT_NE(error.find("services file '" + file.string() + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace kivra::test
