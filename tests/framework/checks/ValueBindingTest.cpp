// Value bindings: delivery to texts and receivers, and the three receivers.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/bindings/BindSourceBase.h"
#include "framework/bindings/BindingUtil.h"
#include "framework/bindings/ImageFillBindReceiver.h"
#include "framework/bindings/ScrollbarBindReceiver.h"
#include "framework/bindings/ValueReceiver.h"
#include "support/EngineHarness.h"

namespace kivra::test {

// A bound-value source that sends how many frames it has updated.
class FrameCountSource : public Zentor::BindSourceBase {
 public:
  // The object that receives the count. It is separate from the object the source sits on, so a
  // source on one object can drive the text of another.
  engine::Ref<engine::GameObject> bindWith;
  int updates = 0;
  // Increments before sending, so the first update sends 1 and the value on the target always
  // equals updates.
  void UpdateBindValues() override { UpdateBindValue(++updates, bindWith.get()); }
};

// Registration under its type name, with BindSourceBase as the base, makes the class a component
// the engine can handle; the bindWith field is exposed by name.
KIVRA_REGISTER_COMPONENT(FrameCountSource, Zentor::BindSourceBase) {
  type.Field("bindWith", &FrameCountSource::bindWith);
}

namespace {

using Zentor::BindingUtil;

class ValueBindingTest : public ::testing::Test {
 protected:
  // Each object isolates one delivery case: a text alone, a text beside a receiver, a receiver
  // alone, no component at all, and the two UI receivers. The fill starts at 0 so that its
  // approach to a target can be measured. One frame runs before any test sends a value.
  void SetUp() override {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "Both", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "ValueReceiver"}]},
      {"name": "Receiver", "components": [{"type": "ValueReceiver"}]},
      {"name": "Nobody", "components": []},
      {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fillAmount": 0}, {"type": "ImageFillBindReceiver"}]},
      {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Scrollbar"}, {"type": "ScrollbarBindReceiver"}]}
    ]})"));
    h.Step();
  }
  // Dereferences both lookups unchecked, so the path must name an object that has a Text.
  std::string Text(const std::string& path) { return h.Find(path)->GetComponent<engine::Text>()->text; }
  Zentor::ValueReceiver* Receiver() { return h.Find("Receiver")->GetComponent<Zentor::ValueReceiver>(); }

  EngineHarness h;
};

// The number forms carry no padding: 2.0f shows as "2", not "2.000000", and 0.1f shows as "0.1"
// rather than the longer digits of its nearest float. All cases write to the same label, so each
// one also replaces the text before it.
TEST_F(ValueBindingTest, ATextShowsTheValueInItsDefaultForm) {
  struct Case {
    std::function<void(engine::GameObject*)> send;
    std::string text;
  };
  const std::vector<Case> cases = {
      {[](engine::GameObject* go) { BindingUtil::UpdateBindValue(7, go); }, "7"},
      {[](engine::GameObject* go) { BindingUtil::UpdateBindValue(-12, go); }, "-12"},
      {[](engine::GameObject* go) { BindingUtil::UpdateBindValue(2.0f, go); }, "2"},
      {[](engine::GameObject* go) { BindingUtil::UpdateBindValue(1.5f, go); }, "1.5"},
      {[](engine::GameObject* go) { BindingUtil::UpdateBindValue(0.1f, go); }, "0.1"},
      {[](engine::GameObject* go) { BindingUtil::UpdateBindValue(std::string("go!"), go); }, "go!"},
  };
  for (const Case& c : cases) {
    c.send(h.Find("Label"));
    EXPECT_EQ(Text("Label"), c.text);
  }
}

TEST_F(ValueBindingTest, ATargetWithATextGetsOnlyTheText) {
  BindingUtil::UpdateBindValue(5, h.Find("Both"));
  EXPECT_EQ(Text("Both"), "5");
  // Still the initial 0, so the receiver was passed over: a Text on the target takes the value and
  // delivery ends there.
  EXPECT_EQ(h.Find("Both")->GetComponent<Zentor::ValueReceiver>()->intValue, 0);
}

TEST_F(ValueBindingTest, ATargetWithoutReceiverIgnoresTheValueSilently) {
  // Two ways of having nobody to deliver to: an object with no components, and a null target.
  // Neither may log an error that mentions UpdateIntBindValue.
  BindingUtil::UpdateBindValue(5, h.Find("Nobody"));
  BindingUtil::UpdateBindValue(5, nullptr);
  EXPECT_FALSE(h.log().Contains(engine::LogLevel::Error, "UpdateIntBindValue"));
}

TEST_F(ValueBindingTest, ValueReceiverKeepsAllThreeForms) {
  // One int send fills all three fields, so a reader can use whichever form it needs.
  BindingUtil::UpdateBindValue(7, h.Find("Receiver"));
  EXPECT_EQ(Receiver()->intValue, 7);
  EXPECT_EQ(Receiver()->floatVal, 7.0f);
  EXPECT_EQ(Receiver()->stringValue, "7");
  struct Case {
    float value;
    int asInt;
  };
  // Conversion to int truncates toward zero (-2.7 gives -2, not -3), turns NaN into 0 and clamps
  // values beyond the int range to its ends. A plain C++ cast would be undefined for the last
  // three cases. Keep -1e20f last: the check after the string send relies on the INT_MIN it leaves
  // behind.
  for (const Case& c : {Case{-2.7f, -2}, Case{2.7f, 2}, Case{NAN, 0}, Case{1e20f, INT_MAX}, Case{-1e20f, INT_MIN}}) {
    BindingUtil::UpdateBindValue(c.value, h.Find("Receiver"));
    EXPECT_EQ(Receiver()->intValue, c.asInt) << c.value;
  }
  BindingUtil::UpdateBindValue(std::string("text"), h.Find("Receiver"));
  EXPECT_EQ(Receiver()->stringValue, "text");
  EXPECT_EQ(Receiver()->intValue, INT_MIN);  // a string changes only the string form
}

TEST_F(ValueBindingTest, ImageFillApproachesItsTargetSmoothly) {
  auto* fill = h.Find("Fill")->GetComponent<Zentor::ImageFillBindReceiver>();
  // The int 1 becomes the float target 1.0. The string sent after it must leave that target alone.
  BindingUtil::UpdateBindValue(1, h.Find("Fill"));
  BindingUtil::UpdateBindValue(std::string("ignored"), h.Find("Fill"));
  EXPECT_EQ(fill->targetVal, 1.0f);
  // With speed 3, 1/9 s covers a third of the gap: 0.333 if taken as one step, about 1 - e^(-1/3)
  // = 0.283 if taken in many small ones. The bounds of 0.25 and 0.36 admit both, so the check does
  // not hang on the frame length.
  h.StepSeconds(1.0 / 9.0);
  EXPECT_GT(fill->CurrentVal(), 0.25f);  // about a third of the way each 1/9 s at speed 3
  EXPECT_LT(fill->CurrentVal(), 0.36f);
  float last = fill->CurrentVal();
  // About 0.61 s in total leaves roughly e^(-1.83) = 0.16 of the gap, so the fill is still short
  // of 1. The 5 s that follow shrink the gap far below the 1e-3 tolerance.
  h.StepSeconds(0.5);
  EXPECT_GT(fill->CurrentVal(), last);
  EXPECT_LT(fill->CurrentVal(), 1.0f);
  h.StepSeconds(5);
  EXPECT_NEAR(fill->CurrentVal(), 1.0f, 1e-3);
}

TEST_F(ValueBindingTest, ScrollbarTakesTheValueAsValueOrSize) {
  auto* bar = h.Find("Bar")->GetComponent<engine::Scrollbar>();
  BindingUtil::UpdateBindValue(0.25f, h.Find("Bar"));
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  // Until this flag is set the value drives the bar's position. Afterwards 0.75 goes to the size
  // and the position keeps its 0.25, so each value reaches just one of the two. The string "0.1"
  // is not parsed as a number and changes neither.
  h.Find("Bar")->GetComponent<Zentor::ScrollbarBindReceiver>()->applyValueToSize = true;
  BindingUtil::UpdateBindValue(0.75f, h.Find("Bar"));
  BindingUtil::UpdateBindValue(std::string("0.1"), h.Find("Bar"));
  EXPECT_FLOAT_EQ(bar->size(), 0.75f);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}

TEST_F(ValueBindingTest, ASourceSendsItsValuesEveryFrameWhileEnabled) {
  // The source sits on an object without a text and sends to Label through bindWith. Three frames
  // give three updates, so it already updates in the first frame after being added.
  auto* source = h.Find("Nobody")->AddComponent<FrameCountSource>();
  source->bindWith = engine::Ref<engine::GameObject>(h.Find("Label"));
  h.Step(3);
  EXPECT_EQ(source->updates, 3);
  EXPECT_EQ(Text("Label"), "3");
  // Disabling stops further sends but does not clear the target, which goes on showing the last
  // value, 3.
  source->SetEnabled(false);
  h.Step(2);
  EXPECT_EQ(Text("Label"), "3");
}

}  // namespace
}  // namespace kivra::test
