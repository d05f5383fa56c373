/*
 * Runs the registered drawers once a frame and records their boxes and labels. All state lives in
 * one engine static, reached through State(), which installs the frame hook on first use. Each
 * pass fills one list and swaps it with the list that readers see.
 */
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

struct GuiState {
  struct Drawer {
    int token;
    Ref<Behaviour> owner;
    std::function<void()> draw;
  };
  std::vector<Drawer> drawers;
  std::vector<ImmediateGui::DrawCall> current;
  std::vector<ImmediateGui::DrawCall> last;
  int nextToken = 1;
  int passes = 0;
  bool inPass = false;
  bool hooked = false;

  void RunPass() {
    current.clear();
    inPass = true;
    // Drawers added or removed during the pass take effect from the next one.
    auto snapshot = drawers;
    for (const auto& d : snapshot) {
      // A drawer whose owner is gone is skipped but stays in the list until its token is removed.
      Behaviour* owner = d.owner.get();
      if (!owner || !owner->isActiveAndEnabled() || !d.draw) continue;
      d.draw();
    }
    inPass = false;
    // Swapping only at the end means lastPass() shows the previous pass while a new one is
    // running.
    last.swap(current);
    ++passes;
  }
};

GuiState& State() {
  Engine& engine = Engine::Current();
  GuiState& state = engine.Static<GuiState>();
  // The flag keeps the hook to one per state; a second would run two passes a frame. Even a read
  // such as passCount() can be the call that installs it.
  if (!state.hooked) {
    state.hooked = true;
    engine.AddFrameHook(FramePhase::AfterUpdate, [&state] { state.RunPass(); });
  }
  return state;
}

void Record(ImmediateGui::DrawCall::Kind kind, const Rect& position, const std::string& text) {
  GuiState& s = State();
  if (!s.inPass) {
    Log::Error("GUI calls are only possible inside the GUI pass");
    return;
  }
  s.current.push_back({kind, position, text});
}

}  // namespace

int ImmediateGui::AddDrawer(Behaviour* owner, std::function<void()> drawer) {
  GuiState& s = State();
  const int token = s.nextToken++;
  s.drawers.push_back({token, Ref<Behaviour>(owner), std::move(drawer)});
  return token;
}

void ImmediateGui::RemoveDrawer(int token) {
  Engine* engine = Engine::CurrentOrNull();
  // Does not go through State(), so a removal during teardown creates no state and installs no
  // hook.
  if (!engine || !engine->HasStatic<GuiState>()) return;
  std::erase_if(engine->Static<GuiState>().drawers, [token](const GuiState::Drawer& d) { return d.token == token; });
}

void ImmediateGui::Box(const Rect& position, const std::string& text) { Record(DrawCall::Kind::Box, position, text); }

void ImmediateGui::Label(const Rect& position, const std::string& text) {
  Record(DrawCall::Kind::Label, position, text);
}

const std::vector<ImmediateGui::DrawCall>& ImmediateGui::lastPass() { return State().last; }
int ImmediateGui::passCount() { return State().passes; }
bool ImmediateGui::inPass() { return State().inPass; }

}  // namespace engine
