// Cloning: inner references remapped, outer ones kept, callbacks of the copy.

#include <gtest/gtest.h>

#include "TestProbes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::GameObject;

// Loads small scenes from JSON, clones an object with Instantiate and compares the copy with its
// original. The probes write their callbacks to the shared CallLog, which is cleared after loading
// so that it holds only what the clone caused. The first test follows references and event lists
// into the copy; the second clones an inactive object under a parent and wakes it later.
TEST(InstantiateTest, InnerReferencesPointToTheCopiesOuterOnesStay) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "Template", "transform": {"position": [5, 0, 0]},
     "components": [{"type": "CoreProbe", "label": "t", "target": "Template/Part", "buddy": "Outside",
                     "onPoke": [{"target": "Template/Part", "method": "SetActive", "arg": false}]}],
     "children": [{"name": "Part", "components": [{"type": "CoreProbe", "label": "part"}]}]},
    {"name": "Outside", "components": [{"type": "CoreProbe", "label": "outside"}]}
  ]})"));
  GameObject* original = h.Find("Template");
  // Loading the scene has already woken the original probes, and their entries would mix with
  // those of the copy.
  CallLog().clear();
  GameObject* copy = engine::Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Template(Clone)");
  auto* p = copy->GetComponent<CoreProbe>();
  EXPECT_EQ(p->label, "t");
  // The target lay inside the cloned tree, so it moves to the copy's own Part.
  EXPECT_EQ(p->target.get(), copy->FindChild("Part"));
  EXPECT_NE(p->target.get(), original->FindChild("Part"));
  // The buddy lies outside the cloned tree, so original and copy share it.
  EXPECT_EQ(p->buddy.get(), h.Find("Outside")->GetComponent<CoreProbe>());
  EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 5.0f);
  // The copy woke during the call: its own object and then its child.
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"t.Awake", "t.OnEnable", "part.Awake", "part.OnEnable"}));
  // The event list of the copy acts on the copy's child.
  p->onPoke.Invoke();
  EXPECT_FALSE(copy->FindChild("Part")->activeSelf());
  // Had the event list kept its old target, the original's Part would have been switched off
  // instead.
  EXPECT_TRUE(original->FindChild("Part")->activeSelf());
}

TEST(InstantiateTest, CopyUnderAParentAndOfAnInactiveTemplate) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "Holder"},
    {"name": "Hidden", "active": false, "components": [{"type": "CoreProbe", "label": "hidden"}]}
  ]})"));
  CallLog().clear();
  GameObject* copy = engine::Instantiate(h.Find("Hidden"), h.Find("Holder"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), h.Find("Holder"));
  EXPECT_FALSE(copy->activeSelf());
  // Holder is active, but the copy takes over the template's inactive state, so not even Awake has
  // run yet.
  EXPECT_TRUE(CallLog().empty());
  copy->SetActive(true);
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

}  // namespace
}  // namespace kivra::test
