/*
 * Holds one engine's input and advances it a frame at a time. The Queue calls only append to
 * pending_; BeginFrame clears the one-frame flags, ages the touches, applies the events through
 * Apply, and last derives the mouse delta and smoothed axes, which need the new positions and
 * keys. Events that Apply turns down stay pending in their order. The first finger is mirrored
 * onto the mouse position and Mouse0, so code that reads only the mouse also sees touches.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// How fast an axis moves toward its keys' direction and falls back to rest, in units a second.
constexpr float kAxisSensitivity = 3.0f;
// At 3 units a second an axis goes from rest to full in a third of a second, about 20 frames at 60
// a second.
constexpr float kAxisGravity = 3.0f;

// Lands exactly on the target once it is within maxDelta, so the value cannot overshoot and swing
// around it.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

// The flag ensures a single hook per state; a second one would run BeginFrame twice a frame and
// wipe down and up flags before they are read. Unscaled time keeps axis smoothing independent of
// the game's time scale.
InputState& InputState::Current() {
  Engine& engine = Engine::Current();
  InputState& state = engine.Static<InputState>();
  if (!state.hooked_) {
    state.hooked_ = true;
    engine.AddFrameHook(FramePhase::FrameStart,
                        [&state, &engine] { state.BeginFrame(engine.time().unscaledDeltaTime); });
  }
  return state;
}

void InputState::QueueKey(KeyCode key, bool down) {
  if (!Valid(key)) return;
  pending_.push_back({down ? EventKind::KeyDown : EventKind::KeyUp, key, 0, {}, {}});
}

// The handle is given out before the touch exists, so its moves and end can be queued straight
// away. Handles count up from 1 and are not reused as fingers lift, unlike finger ids.
int InputState::QueueTouchBegin(Vector2 position) {
  int handle = nextHandle_++;
  pending_.push_back({EventKind::TouchBegin, KeyCode::None, handle, position, {}});
  return handle;
}

void InputState::QueueTouchMove(int handle, Vector2 position) {
  pending_.push_back({EventKind::TouchMove, KeyCode::None, handle, position, {}});
}

void InputState::QueueTouchEnd(int handle, bool canceled) {
  pending_.push_back({canceled ? EventKind::TouchCancel : EventKind::TouchEnd, KeyCode::None, handle, {}, {}});
}

void InputState::QueueMousePosition(Vector2 position) {
  pending_.push_back({EventKind::MousePosition, KeyCode::None, 0, position, {}});
}

void InputState::QueueText(std::string text) {
  pending_.push_back({EventKind::Text, KeyCode::None, 0, {}, std::move(text)});
}

void InputState::BeginFrame(double deltaSeconds) {
  down_.fill(false);
  up_.fill(false);
  typed_.clear();

  // Touches that ended last frame are gone; the rest hold still until an event moves them.
  for (size_t i = touches_.size(); i-- > 0;) {
    // Walking backward keeps the indices still to visit valid after an erase. Both vectors lose
    // the same index, because a touch and its handle are paired by position.
    if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
      touches_.erase(touches_.begin() + static_cast<long>(i));
      touchHandles_.erase(touchHandles_.begin() + static_cast<long>(i));
    }
  }
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2();
    t.deltaTime = static_cast<float>(deltaSeconds);
  }

  // Subjects (keys, touches) that changed this frame; their later events wait a frame.
  const Vector2 mouseBefore = mouse_;
  std::vector<int> changed;
  std::vector<Event> later;
  // A key queued down, up, down plays out over three frames, one change in each.
  for (auto& e : pending_)
    if (!Apply(e, changed)) later.push_back(std::move(e));
  pending_ = std::move(later);
  // Net movement over the frame, however many positions were queued; a first finger landing
  // elsewhere counts as movement too.
  mouseDelta_ = Vector2(mouse_.x - mouseBefore.x, mouse_.y - mouseBefore.y);

  const float dt = static_cast<float>(deltaSeconds);
  for (auto& axis : axes_) {
    float target = RawAxis(axis);
    // Reversing direction starts from rest rather than sliding through zero.
    if (target != 0.0f && axis.value != 0.0f && (target > 0) != (axis.value > 0)) axis.value = 0.0f;
    // With a delta of 0.02 s the step is 0.06: from rest toward 1 gives 0.06, and a reversal from
    // 0.8 goes to 0 above and then to -0.06.
    axis.value = MoveTowards(axis.value, target, (target != 0.0f ? kAxisSensitivity : kAxisGravity) * dt);
  }
}

void InputState::ApplyKey(KeyCode key, bool down) {
  size_t i = Index(key);
  if (down) {
    held_[i] = true;
    down_[i] = true;
    // Text is added on the press only; a key without a character gives 0 and adds nothing.
    if (char c = KeyCodeChar(key)) typed_.push_back(c);
  } else {
    held_[i] = false;
    up_[i] = true;
  }
}

bool InputState::Apply(const Event& e, std::vector<int>& changed) {
  // Identifies what the event changes: a key by its code, a touch by its handle moved past the key
  // codes so the two cannot collide. Mouse positions and text give -1 and are not limited to one a
  // frame.
  auto subject = [&]() -> int {
    switch (e.kind) {
      case EventKind::KeyDown:
      case EventKind::KeyUp: return static_cast<int>(e.key);
      case EventKind::TouchBegin:
      case EventKind::TouchMove:
      case EventKind::TouchEnd:
      case EventKind::TouchCancel: return kKeyCodeCount + e.handle;
      default: return -1;
    }
  }();
  if (subject >= 0) {
    if (std::find(changed.begin(), changed.end(), subject) != changed.end()) return false;
  }
  auto touchAt = [&](int handle) -> int {
    for (size_t i = 0; i < touchHandles_.size(); ++i)
      if (touchHandles_[i] == handle) return static_cast<int>(i);
    return -1;
  };

  switch (e.kind) {
    case EventKind::KeyDown:
      // Returning here skips the entry in changed, so a redundant down does not delay an up queued
      // right behind it.
      if (held_[Index(e.key)]) return true;  // already down: nothing changes
      ApplyKey(e.key, true);
      break;
    case EventKind::KeyUp:
      // Releasing a key that is not held is dropped, so no up is reported without a press.
      if (!held_[Index(e.key)]) return true;
      ApplyKey(e.key, false);
      break;
    case EventKind::TouchBegin: {
      Touch t;
      t.fingerId = FreeFingerId();
      t.position = e.position;
      t.phase = TouchPhase::Began;
      touches_.push_back(t);
      touchHandles_.push_back(e.handle);
      // The first finger also acts as the first mouse button, as on a device.
      if (t.fingerId == 0) {
        mouse_ = e.position;
        if (!held_[Index(KeyCode::Mouse0)]) ApplyKey(KeyCode::Mouse0, true);
      }
      break;
    }
    case EventKind::TouchMove: {
      int i = touchAt(e.handle);
      // An event for an unknown touch is consumed; returning false would keep it pending frame
      // after frame.
      if (i < 0) return true;
      Touch& t = touches_[static_cast<size_t>(i)];
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return true;
      t.deltaPosition = Vector2(e.position.x - t.position.x, e.position.y - t.position.y);
      t.position = e.position;
      t.phase = TouchPhase::Moved;
      if (t.fingerId == 0) mouse_ = e.position;
      break;
    }
    case EventKind::TouchEnd:
    case EventKind::TouchCancel: {
      int i = touchAt(e.handle);
      if (i < 0) return true;
      Touch& t = touches_[static_cast<size_t>(i)];
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return true;
      // The touch stays in the list so that readers see its final phase this frame; the next
      // BeginFrame removes it.
      t.phase = e.kind == EventKind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
      if (t.fingerId == 0 && held_[Index(KeyCode::Mouse0)]) ApplyKey(KeyCode::Mouse0, false);
      break;
    }
    case EventKind::MousePosition: mouse_ = e.position; break;
    case EventKind::Text: typed_ += e.text; break;
  }
  if (subject >= 0) changed.push_back(subject);
  return true;
}

// Picks the lowest id not in the list: with 0 and 2 taken it gives 1. A touch that ended this
// frame still holds its id.
int InputState::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = false;
    for (const auto& t : touches_)
      if (t.fingerId == id) used = true;
    if (!used) return id;
  }
}

bool InputState::anyHeld() const {
  return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; });
}

bool InputState::anyDown() const {
  return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

// Two keys for the same direction count once, and opposite directions cancel: right arrow with D
// gives 1, with A gives 0.
float InputState::RawAxis(const AxisState& axis) const {
  float v = 0.0f;
  if (Held(axis.positive) || Held(axis.altPositive)) v += 1.0f;
  if (Held(axis.negative) || Held(axis.altNegative)) v -= 1.0f;
  return v;
}

bool InputState::Axis(std::string_view name, bool raw, float& value) const {
  constexpr float kMouseSensitivity = 0.1f;
  if (name == "Mouse X" || name == "Mouse Y") {
    // The mouse axes ignore raw and are not clamped: 30 pixels to the right in one frame reads as
    // 3.
    value = (name == "Mouse X" ? mouseDelta_.x : mouseDelta_.y) * kMouseSensitivity;
    return true;
  }
  for (const auto& axis : axes_)
    if (axis.name == name) {
      value = raw ? RawAxis(axis) : axis.value;
      return true;
    }
  return false;
}

bool InputState::Button(std::string_view name, ButtonRead read, bool& value) const {
  for (const auto& button : buttons_) {
    if (button.name != name) continue;
    // One matching key is enough, so Down can be true while another of the button's keys is
    // already held, and Up while another still is.
    value = std::any_of(button.keys.begin(), button.keys.end(), [&](KeyCode k) {
      return read == ButtonRead::Held ? Held(k) : read == ButtonRead::Down ? Down(k) : Up(k);
    });
    return true;
  }
  return false;
}

}  // namespace engine
