/*
 * Static front end to the current engine's InputState; it stores nothing itself. Key names and
 * mouse button numbers are first turned into a KeyCode, so they end in the same held, down and up
 * lookups as direct key reads. Axes and virtual buttons are looked up by name in the state, and
 * the helpers here add the error log when a name is not found.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/input/InputState.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// "none" is a known name, so it logs nothing; the state then reads KeyCode::None as not pressed.
std::optional<KeyCode> Named(std::string_view name) {
  auto key = KeyCodeFromName(name);
  if (!key) Log::Error("Input key named '" + std::string(name) + "' is unknown");
  return key;
}

// Mouse buttons are ordinary key codes in a row from Mouse0, so button 2 becomes Mouse0 + 2 and 6
// is the highest accepted.
std::optional<KeyCode> MouseKey(int button) {
  if (button < 0 || button > 6) {
    Log::Error("Invalid mouse button " + std::to_string(button));
    return std::nullopt;
  }
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

// Axis leaves value alone when the name is not found, which is why it must start at 0.
float ReadAxis(std::string_view name, bool raw) {
  float value = 0.0f;
  if (!InputState::Current().Axis(name, raw, value)) Log::Error("Input axis '" + std::string(name) + "' is not set up");
  return value;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return InputState::Current().Held(key); }
bool Input::GetKeyDown(KeyCode key) { return InputState::Current().Down(key); }
bool Input::GetKeyUp(KeyCode key) { return InputState::Current().Up(key); }

bool Input::GetKey(std::string_view name) {
  auto key = Named(name);
  return key && GetKey(*key);
}
bool Input::GetKeyDown(std::string_view name) {
  auto key = Named(name);
  return key && GetKeyDown(*key);
}
bool Input::GetKeyUp(std::string_view name) {
  auto key = Named(name);
  return key && GetKeyUp(*key);
}

bool Input::GetMouseButton(int button) {
  auto key = MouseKey(button);
  return key && GetKey(*key);
}
bool Input::GetMouseButtonDown(int button) {
  auto key = MouseKey(button);
  return key && GetKeyDown(*key);
}
bool Input::GetMouseButtonUp(int button) {
  auto key = MouseKey(button);
  return key && GetKeyUp(*key);
}

Vector3 Input::mousePosition() { return InputState::Current().mousePosition(); }

// Includes touches that ended or were canceled this frame; they leave the list at the start of the
// next one.
int Input::touchCount() { return static_cast<int>(InputState::Current().touches().size()); }

// Returns a copy, so a stored Touch does not follow the finger in later frames.
Touch Input::GetTouch(int index) {
  const auto& touches = InputState::Current().touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Log::Error("Index out of bounds: no touch " + std::to_string(index));
    return Touch{};
  }
  return touches[static_cast<size_t>(index)];
}

bool Input::touchSupported() { return InputState::Current().touchSupported(); }

float Input::GetAxis(std::string_view axisName) { return ReadAxis(axisName, false); }

namespace {
bool ReadButton(std::string_view name, InputState::ButtonRead read) {
  bool value = false;
  if (!InputState::Current().Button(name, read, value))
    Log::Error("Input button '" + std::string(name) + "' is not set up");
  return value;
}
}  // namespace

bool Input::GetButton(std::string_view buttonName) { return ReadButton(buttonName, InputState::ButtonRead::Held); }
bool Input::GetButtonDown(std::string_view buttonName) { return ReadButton(buttonName, InputState::ButtonRead::Down); }
bool Input::GetButtonUp(std::string_view buttonName) { return ReadButton(buttonName, InputState::ButtonRead::Up); }

// The value read is thrown away; only whether the name was found matters. "Mouse X" and "Mouse Y"
// count as axes too.
bool Input::HasAxis(std::string_view axisName) {
  float value = 0.0f;
  return InputState::Current().Axis(axisName, true, value);
}

// The kind of read makes no difference here, because Button's result depends on the name alone.
bool Input::HasButton(std::string_view buttonName) {
  bool value = false;
  return InputState::Current().Button(buttonName, InputState::ButtonRead::Held, value);
}
float Input::GetAxisRaw(std::string_view axisName) { return ReadAxis(axisName, true); }

bool Input::anyKey() { return InputState::Current().anyHeld(); }
bool Input::anyKeyDown() { return InputState::Current().anyDown(); }
std::string Input::inputString() { return InputState::Current().inputString(); }

}  // namespace engine
