/*
 * Thin layer that passes simulated keys, touches, mouse positions and text to the current
 * InputState's queue. The overloads taking a name resolve it and hand over to the KeyCode ones.
 */
#include "engine/input/InputFeed.h"

#include "engine/input/InputState.h"

namespace engine {

// "none" resolves to a real code but is refused here, since QueueKey would drop it and true would
// promise a press that never comes.
bool InputFeed::KeyDown(std::string_view name) {
  auto key = KeyCodeFromName(name);
  if (!key || *key == KeyCode::None) return false;
  KeyDown(*key);
  return true;
}

bool InputFeed::KeyUp(std::string_view name) {
  auto key = KeyCodeFromName(name);
  if (!key || *key == KeyCode::None) return false;
  KeyUp(*key);
  return true;
}

bool InputFeed::KeyPress(std::string_view name) {
  auto key = KeyCodeFromName(name);
  if (!key || *key == KeyCode::None) return false;
  KeyPress(*key);
  return true;
}

void InputFeed::KeyDown(KeyCode key) { InputState::Current().QueueKey(key, true); }
void InputFeed::KeyUp(KeyCode key) { InputState::Current().QueueKey(key, false); }

void InputFeed::KeyPress(KeyCode key) {
  InputState& s = InputState::Current();
  s.QueueKey(key, true);
  s.QueueKey(key, false);  // a key changes once a frame, so this lands a frame later
}

// The begin uses up this touch's one change for the frame, which pushes the end to the next.
void InputFeed::Tap(float x, float y) {
  InputState& s = InputState::Current();
  int touch = s.QueueTouchBegin(Vector2(x, y));
  s.QueueTouchEnd(touch);
}

// The result is a handle for TouchMove and TouchUp, not an index or finger id for Input::GetTouch.
int InputFeed::TouchDown(float x, float y) { return InputState::Current().QueueTouchBegin(Vector2(x, y)); }
void InputFeed::TouchMove(int touch, float x, float y) { InputState::Current().QueueTouchMove(touch, Vector2(x, y)); }
void InputFeed::TouchUp(int touch) { InputState::Current().QueueTouchEnd(touch); }

void InputFeed::SetMousePosition(float x, float y) { InputState::Current().QueueMousePosition(Vector2(x, y)); }
void InputFeed::TypeText(std::string text) { InputState::Current().QueueText(std::move(text)); }
// Sets the flag directly instead of queueing it, so readers see it at once.
void InputFeed::SetTouchSupported(bool supported) { InputState::Current().SetTouchSupported(supported); }

}  // namespace engine
