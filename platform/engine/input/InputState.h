#pragma once
// The input the app reads this frame: held keys and buttons, the keys that went down or up
// this frame, the mouse position, touches, typed text and the smoothed axes.
//
// Feeds (tests, the player) queue events; at the start of the next frame a frame hook applies
// them and clears the previous frame's down/up flags, so a press is seen for exactly one frame.
// A key or touch changes at most once a frame: a later event for it waits for the next frame,
// so a down and an up queued together are seen on two frames in a row.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputState {
 public:
  // The running engine's input, with its frame hook installed on first use.
  static InputState& Current();

  // ---- Feeding: takes effect at the start of the next frame ----
  void QueueKey(KeyCode key, bool down);
  int QueueTouchBegin(Vector2 position);  // a handle for the touch's later events
  void QueueTouchMove(int handle, Vector2 position);
  void QueueTouchEnd(int handle, bool canceled = false);
  void QueueMousePosition(Vector2 position);
  void QueueText(std::string text);
  void SetTouchSupported(bool supported) { touchSupported_ = supported; }

  // Applies the queued events: the start of a frame of `deltaSeconds` (unscaled).
  void BeginFrame(double deltaSeconds);

  // ---- Reading ----
  bool Held(KeyCode key) const { return Valid(key) && held_[Index(key)]; }
  bool Down(KeyCode key) const { return Valid(key) && down_[Index(key)]; }
  bool Up(KeyCode key) const { return Valid(key) && up_[Index(key)]; }
  bool anyHeld() const;
  bool anyDown() const;
  Vector3 mousePosition() const { return Vector3(mouse_.x, mouse_.y, 0.0f); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool touchSupported() const { return touchSupported_; }
  const std::string& inputString() const { return typed_; }
  // The axis value; false when no axis has that name. "Mouse X" and "Mouse Y" are the pointer's
  // movement this frame in pixels times 0.1, as the engine's default mouse axes.
  bool Axis(std::string_view name, bool raw, float& value) const;
  // A virtual button ("Submit", "Cancel", "Fire1", "Jump") held / down / up; false when no button
  // has that name.
  enum class ButtonRead { Held, Down, Up };
  bool Button(std::string_view name, ButtonRead read, bool& value) const;
  Vector2 mouseDelta() const { return mouseDelta_; }

 private:
  enum class EventKind { KeyDown, KeyUp, TouchBegin, TouchMove, TouchEnd, TouchCancel, MousePosition, Text };
  struct Event {
    EventKind kind;
    KeyCode key = KeyCode::None;
    int handle = 0;
    Vector2 position;
    std::string text;
  };
  struct AxisState {
    std::string name;
    KeyCode negative, positive, altNegative, altPositive;
    float value = 0.0f;
  };

  static bool Valid(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  float RawAxis(const AxisState& axis) const;
  void ApplyKey(KeyCode key, bool down);
  // False when the event must wait for the next frame.
  bool Apply(const Event& e, std::vector<int>& changed);
  int FreeFingerId() const;

  std::array<bool, kKeyCodeCount> held_{};
  std::array<bool, kKeyCodeCount> down_{};
  std::array<bool, kKeyCodeCount> up_{};
  Vector2 mouse_;
  Vector2 mouseDelta_;
  std::vector<Touch> touches_;
  std::vector<int> touchHandles_;  // beside touches_: the handle of each
  std::string typed_;
  bool touchSupported_ = true;
  std::vector<Event> pending_;
  int nextHandle_ = 1;
  std::vector<AxisState> axes_ = {
      {"Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D},
      {"Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W},
  };
  struct ButtonState {
    std::string name;
    std::vector<KeyCode> keys;
  };
  std::vector<ButtonState> buttons_ = {
      {"Submit", {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0}},
      {"Cancel", {KeyCode::Escape, KeyCode::JoystickButton1}},
      {"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0}},
      {"Jump", {KeyCode::Space}},
  };
  bool hooked_ = false;
};

}  // namespace engine
