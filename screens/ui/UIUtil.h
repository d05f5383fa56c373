#pragma once
// The screens' shared helpers: toasts, and the screen-shape questions of the layout.

#include <string>

class UIUtil {
 public:
  static constexpr float kDefaultToastSeconds = 3.0f;
  // Height / width from which a screen counts as squarish (4:3 or squarer).
  static constexpr float kSquarishRatio = 0.75f;

  UIUtil() = delete;

  // A warning toast for 3 s of real time.
  static void ShowToastMessage(const std::string& msg);
  // The OK icon when forSuccess, else the warning icon, for tm seconds of real time.
  static void ShowToastMessage(const std::string& msg, bool forSuccess, float tm);
  // The screen's height divided by its width is 0.75 or more.
  static bool Is43OrLower();
  // No device this build runs on has a notch.
  static bool HasNotch() { return false; }
};
