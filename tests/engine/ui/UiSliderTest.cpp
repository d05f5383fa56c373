// Sliders and scrollbars: clamping, whole numbers and steps, when a change is raised, and
// values from scene data whatever the order of the fields.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UiTestReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::Scrollbar;
using engine::Slider;

// Puts one component, given as JSON, on an object named W, beside a receiver that its events can
// target. Returns null when the scene does not load or W has no component of type W, so callers
// assert on the result first.
template <class W>
W* LoadOne(EngineHarness& h, const std::string& componentJson) {
  std::string doc = R"({"objects": [{"name": "W", "components": [)" + componentJson +
                    R"(]}, {"name": "Receiver", "components": [{"type": "UiTestReceiver"}]}]})";
  if (!h.LoadSceneJson(doc)) return nullptr;
  return h.Find("W")->GetComponent<W>();
}

TEST(UiSliderTest, ValueIsClampedAndRoundedWhateverTheFieldOrder) {
  struct Case {
    const char* json;
    float expected;
  };
  // The third row gives the value before its range: clamping 7.5 at once against the default
  // maximum would leave 1, so the clamp has to use the range as it stands after all fields are
  // read. The fifth row is pulled up to the minimum, 1 to 2.
  const Case cases[] = {
      {R"({"type": "Slider", "value": 5})", 1.0f},
      {R"({"type": "Slider", "value": -2})", 0.0f},
      {R"({"type": "Slider", "value": 7.5, "minValue": 2, "maxValue": 10})", 7.5f},
      {R"({"type": "Slider", "minValue": 2, "maxValue": 10, "value": 12})", 10.0f},
      {R"({"type": "Slider", "value": 1, "minValue": 2, "maxValue": 10})", 2.0f},
      {R"({"type": "Slider", "value": 3.6, "maxValue": 10, "wholeNumbers": true})", 4.0f},
      {R"({"type": "Slider", "value": 2.5, "maxValue": 10, "wholeNumbers": true})", 2.0f},  // half to even
  };
  for (const auto& c : cases) {
    EngineHarness h;
    Slider* s = LoadOne<Slider>(h, c.json);
    ASSERT_NE(s, nullptr) << c.json;
    EXPECT_FLOAT_EQ(s->value(), c.expected) << c.json;
  }
}

TEST(UiSliderTest, ChangesAreRaisedOnceAndOnlyWhenTheValueMoves) {
  EngineHarness h;
  Slider* s = LoadOne<Slider>(h, R"({"type": "Slider", "maxValue": 10, "wholeNumbers": true,
      "onValueChanged": [{"target": "Receiver", "method": "TakeFloat", "dynamic": true}]})");
  ASSERT_NE(s, nullptr);
  auto& calls = h.Find("Receiver")->GetComponent<UiTestReceiver>()->calls;
  std::vector<float> seen;
  s->onValueChanged.AddListener(std::function<void(float)>([&](float v) { seen.push_back(v); }));

  s->SetValue(3.2f);   // rounds to 3
  s->SetValue(2.8f);   // also 3: no change
  s->SetValue(40.0f);  // clamps to 10
  // Moves the value without an event, so the next call finds 5 already in place and raises nothing
  // either. That is why 5 is missing from both lists.
  s->SetValueWithoutNotify(5.0f);
  s->SetValue(5.0f);  // unchanged
  EXPECT_EQ(seen, (std::vector<float>{3.0f, 10.0f}));
  EXPECT_EQ(calls, (std::vector<std::string>{"float:3.000000", "float:10.000000"}));
  EXPECT_FLOAT_EQ(s->value(), 5.0f);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.5f);

  // A smaller range pulls the value in and says so.
  s->SetMaxValue(4.0f);
  EXPECT_FLOAT_EQ(s->value(), 4.0f);
  EXPECT_EQ(seen.back(), 4.0f);
  // A quarter of the range 0 to 4 is 1.
  s->SetNormalizedValue(0.25f);
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  // NaN is ignored and the last value stays; it compares false with everything, so a plain clamp
  // could let it through.
  s->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
}

TEST(UiSliderTest, NormalizedValueOfAnEmptyRangeIsZero) {
  EngineHarness h;
  Slider* s = LoadOne<Slider>(h, R"({"type": "Slider", "minValue": 3, "maxValue": 3, "value": 3})");
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->value(), 3.0f);
  // Dividing by the width of this range would be 0/0, so zero is the agreed answer.
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.0f);
}

TEST(UiScrollbarTest, ValueSnapsToStepsAndStaysWithinZeroAndOne) {
  struct Case {
    int steps;
    float set;
    float expected;
  };
  // From two steps on, n steps give n positions 1/(n-1) apart. With 5 steps, 0.37 * 4 = 1.48
  // rounds to 1 and gives 0.25, while 0.4 * 4 = 1.6 rounds to 2 and gives 0.5. With 0 or 1 step
  // the value is not snapped.
  const Case cases[] = {
      {0, 0.37f, 0.37f}, {1, 0.37f, 0.37f}, {2, 0.37f, 0.0f}, {2, 0.6f, 1.0f},
      {5, 0.37f, 0.25f}, {5, 0.4f, 0.5f},   {5, 1.7f, 1.0f},  {11, -0.3f, 0.0f},
  };
  for (const auto& c : cases) {
    EngineHarness h;
    Scrollbar* s = LoadOne<Scrollbar>(h, R"({"type": "Scrollbar", "numberOfSteps": )" + std::to_string(c.steps) + "}");
    ASSERT_NE(s, nullptr);
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expected) << c.steps << " steps, set " << c.set;
  }
}

TEST(UiScrollbarTest, ChangesAreRaisedWhenTheSnappedValueMoves) {
  EngineHarness h;
  Scrollbar* s = LoadOne<Scrollbar>(h, R"({"type": "Scrollbar", "value": 3, "size": -1, "numberOfSteps": 5})");
  ASSERT_NE(s, nullptr);
  // The stored 3 and -1 are clamped on loading, the value to 1 and the size to 0.
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  EXPECT_FLOAT_EQ(s->size(), 0.0f);
  std::vector<float> seen;
  s->onValueChanged.AddListener(std::function<void(float)>([&](float v) { seen.push_back(v); }));
  // 0.9 * 4 = 3.6 rounds to 4, which is 1 again, so changes are judged on the snapped value and
  // not on the one passed in.
  s->SetValue(0.9f);   // still the last step
  s->SetValue(0.6f);   // 0.5
  s->SetValue(0.55f);  // 0.5 again
  s->SetValueWithoutNotify(0.0f);
  s->SetNumberOfSteps(0);  // continuous: 0 stays 0
  s->SetValue(0.3f);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.3f}));
}

}  // namespace
}  // namespace kivra::test
