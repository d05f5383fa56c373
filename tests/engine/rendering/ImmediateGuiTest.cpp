// The immediate-mode GUI pass: once a frame after the updates, active and enabled drawers only,
// in registration order; calls outside a pass are refused.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/ImmediateGui.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::ImmediateGui;

// A component that counts its updates and notes that count whenever its drawer runs, which shows
// whether drawing came before or after Update. The -1 means it was never drawn.
class GuiProbe : public engine::Behaviour {
 public:
  std::string label;
  int updates = 0;
  int drawnAtUpdate = -1;
  void Update() override { ++updates; }
  // The drawer captures this, so it must not run once the probe is gone. Passing the probe as
  // owner lets the pass skip it when it is disabled, inactive or destroyed. The token is what
  // RemoveDrawer takes.
  void Register() {
    token = ImmediateGui::AddDrawer(this, [this] {
      drawnAtUpdate = updates;
      ImmediateGui::Box(engine::Rect(5, 5, 200, 40), label);
    });
  }
  int token = 0;
};

KIVRA_REGISTER_COMPONENT(GuiProbe, engine::Behaviour) {}

class ImmediateGuiTest : public ::testing::Test {
 protected:
  // Registers at once, so the order of Probe calls is the order of drawing.
  GuiProbe* Probe(const std::string& label) {
    auto* p = engine::GameObject::Create(label)->AddComponent<GuiProbe>();
    p->label = label;
    p->Register();
    return p;
  }
  // Copies the texts out, since the next pass replaces the recorded calls.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& c : ImmediateGui::lastPass()) out.push_back(c.text);
    return out;
  }
  EngineHarness h;
};

TEST_F(ImmediateGuiTest, RecordsEachPassAfterTheFramesUpdates) {
  GuiProbe* a = Probe("a");
  Probe("b");
  h.Step();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(a->drawnAtUpdate, 1) << "the pass follows the frame's Update";
  EXPECT_EQ(ImmediateGui::lastPass()[0].position, engine::Rect(5, 5, 200, 40));
  EXPECT_EQ(ImmediateGui::lastPass()[0].kind, ImmediateGui::DrawCall::Kind::Box);
  h.Step();
  // Without clearing, two probes over two frames would leave four calls.
  EXPECT_EQ(Texts().size(), 2u) << "each pass starts empty";
  EXPECT_EQ(ImmediateGui::passCount(), 2);
}

TEST_F(ImmediateGuiTest, SkipsDisabledInactiveDestroyedAndRemovedDrawers) {
  GuiProbe* disabled = Probe("disabled");
  GuiProbe* inactive = Probe("inactive");
  GuiProbe* destroyed = Probe("destroyed");
  GuiProbe* removed = Probe("removed");
  Probe("kept");
  disabled->SetEnabled(false);
  inactive->gameObject()->SetActive(false);
  // Each of the four drops out by a different route, and only the last one gives up its
  // registration explicitly.
  engine::Destroy(destroyed->gameObject());
  ImmediateGui::RemoveDrawer(removed->token);
  // The texts are those of the second pass, so the four must stay out beyond the first frame.
  h.Step(2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"kept"}));
}

TEST_F(ImmediateGuiTest, CallsOutsideAPassAreRefused) {
  ImmediateGui::Box(engine::Rect(0, 0, 10, 10), "stray");
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "only possible inside the GUI pass"));
  // The stray box must not be saved up for the next pass either.
  h.Step();
  EXPECT_TRUE(ImmediateGui::lastPass().empty());
}

}  // namespace
}  // namespace kivra::test
