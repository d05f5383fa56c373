#pragma once
// The immediate-mode GUI pass: once a frame, after the updates, every registered drawer whose
// behaviour is active and enabled runs in registration order and its boxes and labels are
// recorded as draw calls. Nothing is drawn; tests and tools read the last pass.
//
//   token_ = ImmediateGui::AddDrawer(this, [this] { ImmediateGui::Box({5, 5, 200, 40}, "AX:0.100"); });
//   ...
//   ImmediateGui::RemoveDrawer(token_);

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Behaviour;

class ImmediateGui {
 public:
  struct DrawCall {
    enum class Kind { Box, Label };
    Kind kind = Kind::Box;
    Rect position;
    std::string text;
  };

  // The drawer runs in each pass while `owner` is alive, active and enabled. Returns a token.
  static int AddDrawer(Behaviour* owner, std::function<void()> drawer);
  // Removing an unknown token does nothing.
  static void RemoveDrawer(int token);

  // Only inside a pass; elsewhere an error is logged and nothing is recorded.
  static void Box(const Rect& position, const std::string& text);
  static void Label(const Rect& position, const std::string& text);

  // The draw calls of the last complete pass, in drawing order.
  static const std::vector<DrawCall>& lastPass();
  // How many passes have run.
  static int passCount();
  static bool inPass();
};

}  // namespace engine
