#pragma once
// What app code reads of the user's input, for the current frame:
//
//   if (Input::GetKeyDown(KeyCode::Escape)) ...        // went down this frame
//   if (Input::GetKey("left shift")) ...               // held
//   float steer = Input::GetAxis("Horizontal");        // arrows or a/d, smoothed
//
// Down and up last exactly one frame. A touch also acts as the first mouse button.

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By name ("escape", "space", "up", "a", "f2", "joystick button 0"); an unknown name logs an
  // error and reads as not pressed.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);

  // 0 is the primary button, 1 the secondary, 2 the middle one.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();

  static int touchCount();
  // The touch at an index below touchCount(); another index logs an error and gives a default.
  static Touch GetTouch(int index);
  static bool touchSupported();

  // "Horizontal" (left/right arrows, a/d) and "Vertical" (down/up arrows, s/w), -1..1;
  // "Mouse X" and "Mouse Y", the pointer's movement this frame (pixels x 0.1).
  // GetAxis eases toward the keys' direction; GetAxisRaw is -1, 0 or 1. An unknown axis logs
  // an error and reads 0.
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName);

  // Virtual buttons: "Submit" (return, keypad enter, joystick button 0), "Cancel" (escape,
  // joystick button 1), "Fire1" (left control, first mouse button), "Jump" (space). An unknown
  // button logs an error and reads as not pressed.
  static bool GetButton(std::string_view buttonName);
  static bool GetButtonDown(std::string_view buttonName);
  static bool GetButtonUp(std::string_view buttonName);
  // Whether the input configuration defines that axis / button (no error either way).
  static bool HasAxis(std::string_view axisName);
  static bool HasButton(std::string_view buttonName);

  static bool anyKey();
  static bool anyKeyDown();
  // The text typed this frame.
  static std::string inputString();
};

}  // namespace engine
