#pragma once
// The device screen: size in pixels, density, and how long it stays lit without input.
// Defaults to 1920x1080 at 320 dpi with the system's sleep setting; the player and tests set it.

namespace engine {

// Values of Screen::sleepTimeout() besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);

  // Seconds without input before the screen dims, or SleepTimeout::NeverSleep or
  // SleepTimeout::SystemSetting (the default). Other negative values are ignored.
  static int sleepTimeout();
  static void SetSleepTimeout(int value);
};

}  // namespace engine
