#pragma once
// The device screen: size in pixels and density. Defaults to 1920x1080 at 320 dpi; the player
// and tests set it.

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace engine
