#pragma once
// Feeds the input state as a user would: what the player's script and tests use. Everything
// fed takes effect at the start of the next frame.

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

class InputFeed {
 public:
  // By name (see KeyCodeFromName); false for an unknown name.
  static bool KeyDown(std::string_view name);
  static bool KeyUp(std::string_view name);
  // Down on the next frame, up on the one after.
  static bool KeyPress(std::string_view name);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  static void KeyPress(KeyCode key);

  // A touch at a screen point that begins on the next frame and ends on the one after; the
  // first finger also presses the first mouse button there.
  static void Tap(float x, float y);
  // A touch held until TouchUp; the handle names it in later calls.
  static int TouchDown(float x, float y);
  static void TouchMove(int touch, float x, float y);
  static void TouchUp(int touch);

  static void SetMousePosition(float x, float y);
  static void TypeText(std::string text);
  static void SetTouchSupported(bool supported);
};

}  // namespace engine
