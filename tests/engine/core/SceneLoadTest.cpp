// Scene documents: building, references, errors, single loads and their notices.

#include <gtest/gtest.h>

#include <fstream>

#include "TestProbes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::GameObject;

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { CallLog().clear(); }
  EngineHarness h;
};

TEST_F(SceneLoadTest, FieldsAndReferencesAreSetFromTheDocument) {
  // Both references name objects that come later in the document than the component holding them,
  // so they can be bound only once those objects exist.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "Root", "tag": "Player", "layer": 5, "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
     "components": [{"type": "CoreProbe", "label": "root", "count": 4, "speed": 2.5, "flag": true,
                     "numbers": [1, 2, 3], "target": "Root/Child", "buddy": "Other"}],
     "children": [{"name": "Child", "active": false}]},
    {"name": "Other", "components": [{"type": "CoreProbe", "label": "other"}]}
  ]})"));
  GameObject* root = h.Find("Root");
  ASSERT_NE(root, nullptr);
  auto* p = root->GetComponent<CoreProbe>();
  EXPECT_EQ(p->count, 4);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->target.get(), h.Find("Root/Child"));
  // The document gives an object's path, but the field refers to a CoreProbe, so the reference
  // resolves to that component on the named object.
  EXPECT_EQ(p->buddy.get(), h.Find("Other")->GetComponent<CoreProbe>());
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->layer(), 5);
  EXPECT_FLOAT_EQ(root->transform()->position().y, 2.0f);
  EXPECT_NEAR(root->transform()->eulerAngles().y, 90.0f, 1e-3);
  EXPECT_FALSE(h.Find("Root/Child")->activeInHierarchy());
}

// One document that must be refused, with the pieces of text its error message has to contain.
struct BadScene {
  const char* name;
  const char* json;
  std::vector<std::string> mentions;
};

TEST_F(SceneLoadTest, BadDocumentsFailNamingTheFileObjectAndField) {
  // The name is passed to the load and comes back in the message with ".json" added. The nested
  // case expects the path 'A/B', not just 'B', so the message must locate the object within the
  // hierarchy.
  const BadScene cases[] = {
      {"unknown-type",
       R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
       {"unknown-type.json", "'A'", "unknown component type 'NoSuchThing'"}},
      {"unknown-field",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "CoreProbe", "colour": 1}]}]}]})",
       {"unknown-field.json", "'A/B'", "field 'colour'", "unknown field"}},
      {"wrong-kind",
       R"({"objects": [{"name": "A", "components": [{"type": "CoreProbe", "count": "many"}]}]})",
       {"wrong-kind.json", "'A'", "field 'count'", "expected an integer"}},
      {"bad-reference",
       R"({"objects": [{"name": "A", "components": [{"type": "CoreProbe", "target": "Nowhere"}]}]})",
       {"bad-reference.json", "field 'target'", "no object at path 'Nowhere'"}},
      {"bad-key", R"({"objects": [{"name": "A", "colour": 3}]})", {"bad-key.json", "'A'", "unknown key 'colour'"}},
      {"not-a-scene", R"([1, 2, 3])", {"not-a-scene.json"}},
  };
  for (const auto& c : cases) {
    // Emptying the log first makes sure that the last entry comes from this load and not from the
    // case before.
    h.log().Clear();
    EXPECT_FALSE(h.LoadSceneJson(c.json, c.name)) << c.name;
    auto entries = h.log().Entries();
    // This has to stop the test, since back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(entries.empty()) << c.name;
    const std::string& line = entries.back().message;
    EXPECT_EQ(entries.back().level, engine::LogLevel::Error);
    for (const auto& m : c.mentions) EXPECT_NE(line.find(m), std::string::npos) << c.name << ": " << line;
  }
}

TEST_F(SceneLoadTest, FailedLoadKeepsTheCurrentScene) {
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Keep", "components": [{"type": "CoreProbe"}]}]})", "good"));
  // This is valid JSON that fails on its component type, so the current scene must not be torn
  // down before the new document has proved buildable.
  EXPECT_FALSE(h.LoadSceneJson(R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "bad"));
  EXPECT_EQ(h.engine().scenes().GetActiveScene()->name(), "good");
  EXPECT_NE(h.Find("Keep"), nullptr);
}

TEST_F(SceneLoadTest, SingleLoadDestroysTheOldSceneBeforeTheNewOneWakesAndNoticesComeBeforeStart) {
  ASSERT_TRUE(h.LoadSceneJson(
      R"({"objects": [{"name": "Old", "components": [{"type": "CoreProbe", "label": "old"}]}]})", "first"));
  // Lets the old probe get through its first frame, so its Start and Update fall before the log is
  // cleared.
  h.Step();
  // Subscribed after the first load, so just the second is noted. The handler writes to the same
  // log as the probes, which shows where the notice falls among their callbacks.
  int token = h.engine().scenes().sceneLoaded.Subscribe(
      [](engine::Scene* s, engine::LoadSceneMode) { CallLog().push_back("loaded " + s->name()); });
  CallLog().clear();
  ASSERT_TRUE(h.LoadSceneJson(
      R"({"objects": [{"name": "New", "components": [{"type": "CoreProbe", "label": "new"}]}]})", "second"));
  h.Step();
  std::vector<std::string> expected = {"old.OnDisable", "old.OnDestroy", "new.Awake",  "new.OnEnable",
                                       "loaded second", "new.Start",     "new.Update", "new.LateUpdate"};
  EXPECT_EQ(CallLog(), expected);
  h.engine().scenes().sceneLoaded.Unsubscribe(token);
}

TEST_F(SceneLoadTest, KeptObjectsSurviveSceneLoads) {
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Keeper", "children": [{"name": "Kid"}]}, {"name": "Gone"}]})",
                              "first"));
  // Keeping the parent keeps its children too: Kid is never marked itself, yet is still found
  // under Keeper after the load.
  engine::DontDestroyOnLoad(h.Find("Keeper"));
  // A Ref can still be tested after its object is destroyed, where a raw pointer would dangle.
  engine::Ref<GameObject> gone(h.Find("Gone"));
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "second"));
  EXPECT_FALSE(gone);
  ASSERT_NE(h.Find("Keeper/Kid"), nullptr);
  EXPECT_EQ(h.Find("Keeper")->scene(), h.engine().scenes().keptScene());
}

TEST_F(SceneLoadTest, LoadSceneByNameTakesEffectAtTheEndOfTheFrameAndIsLogged) {
  // Declared before the local harness, so the folder is destroyed after the engine that reads from
  // it.
  TempDir assets("kivra-assets");
  std::filesystem::create_directories(assets.path() / "scenes");
  // The order of this list gives the build indices: startup is 0 and menu is 1. Each temporary
  // stream closes at the end of its statement, so the files are complete before the engine opens
  // them.
  std::ofstream(assets.path() / "build.json") << R"({"scenes": ["startup", "menu"]})";
  std::ofstream(assets.path() / "scenes/startup.json") << R"({"objects": [{"name": "S"}]})";
  std::ofstream(assets.path() / "scenes/menu.json") << R"({"objects": [{"name": "M"}]})";
  EngineHarness::Options o;
  o.overlays = {assets.path()};
  // The fixture's harness is already built without the overlay, so this test needs an engine of
  // its own.
  EngineHarness local(o);
  ASSERT_TRUE(local.LoadFirstScene());
  EXPECT_EQ(local.engine().scenes().GetActiveScene()->buildIndex(), 0);
  // True means the load was accepted, not done: the active scene stays "startup" until the frame
  // has run.
  EXPECT_TRUE(local.engine().scenes().LoadScene("menu"));
  EXPECT_EQ(local.engine().scenes().GetActiveScene()->name(), "startup");
  local.Step();
  EXPECT_EQ(local.engine().scenes().GetActiveScene()->name(), "menu");
  EXPECT_TRUE(local.log().Contains("Loaded scene 'menu' (build index 1)"));
  EXPECT_FALSE(local.engine().scenes().LoadScene("nowhere"));
  EXPECT_TRUE(local.log().Contains(engine::LogLevel::Error, "couldn't be loaded"));

  auto op = local.engine().scenes().LoadSceneAsync("startup");
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone());
  // The number of frames an asynchronous load takes is left open, up to 10; the predicate is what
  // ends the stepping.
  EXPECT_TRUE(local.StepUntil([&] { return op->isDone(); }, 10));
  EXPECT_EQ(local.engine().scenes().GetActiveScene()->name(), "startup");
}

TEST_F(SceneLoadTest, ObjectsInactiveAtLoadAreFoundButNotAwake) {
  ASSERT_TRUE(h.LoadSceneJson(
      R"({"objects": [{"name": "Off", "active": false, "components": [{"type": "CoreProbe", "label": "off"}]}]})"));
  EXPECT_TRUE(CallLog().empty());
  EXPECT_EQ(GameObject::Find("Off"), nullptr);  // finding by name sees active objects only
  // The harness lookup also sees inactive objects, which shows that the object was built and not
  // skipped.
  EXPECT_NE(h.Find("Off"), nullptr);
}

}  // namespace
}  // namespace kivra::test

namespace kivra::test {
namespace {

TEST(FindTest, ByTypeNameAndPathSeeActiveObjectsOfScenesThenTheKeptSet) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "A", "components": [{"type": "CoreProbe", "label": "a"}],
     "children": [{"name": "B", "components": [{"type": "CoreProbe", "label": "b"}]}]},
    {"name": "Off", "active": false, "components": [{"type": "CoreProbe", "label": "off"}]},
    {"name": "Kept", "components": [{"type": "CoreProbe", "label": "kept"}]}
  ]})"));
  engine::DontDestroyOnLoad(h.Find("Kept"));
  auto all = engine::FindObjectsOfType<CoreProbe>();
  // Three of the four probes count, as "off" is inactive. This must stop the test on a mismatch
  // because the next lines index up to all[2].
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->label, "a");
  EXPECT_EQ(all[1]->label, "b");
  EXPECT_EQ(all[2]->label, "kept");
  EXPECT_EQ(engine::FindObjectsOfType<CoreProbe>(true).size(), 4u);
  EXPECT_EQ(engine::FindObjectOfType<CoreProbe>()->label, "a");
  // A bare name matches at any depth, while a name with a slash is followed as a path; both lead
  // to the same object.
  EXPECT_EQ(engine::GameObject::Find("B"), h.Find("A/B"));
  EXPECT_EQ(engine::GameObject::Find("A/B"), h.Find("A/B"));
  EXPECT_EQ(engine::GameObject::Find("Off"), nullptr);
  // B exists but has no such child, so a path that matches only in part gives null and not the
  // last object reached.
  EXPECT_EQ(h.Find("A")->FindChild("B/Nothing"), nullptr);
}

}  // namespace
}  // namespace kivra::test
