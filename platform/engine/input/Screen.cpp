/*
 * Keeps the screen's size, density and sleep timeout in one ScreenState, which the getters read
 * and the setters change only for values they accept.
 */
#include "engine/input/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct ScreenState {
  int width = 1920;
  int height = 1080;
  float dpi = 320.0f;
  int sleepTimeout = SleepTimeout::SystemSetting;
};
}  // namespace

int Screen::width() { return Static<ScreenState>().width; }
int Screen::height() { return Static<ScreenState>().height; }
float Screen::dpi() { return Static<ScreenState>().dpi; }

void Screen::SetResolution(int width, int height) {
  auto& s = Static<ScreenState>();
  // Each dimension is checked alone: SetResolution(1280, 0) sets the width to 1280 and keeps the
  // old height.
  if (width > 0) s.width = width;
  if (height > 0) s.height = height;
}

void Screen::SetDpi(float dpi) {
  // A NaN fails this comparison too, so the old density stays.
  if (dpi > 0.0f) Static<ScreenState>().dpi = dpi;
}

int Screen::sleepTimeout() { return Static<ScreenState>().sleepTimeout; }

void Screen::SetSleepTimeout(int value) {
  if (value >= 0 || value == SleepTimeout::NeverSleep || value == SleepTimeout::SystemSetting)
    Static<ScreenState>().sleepTimeout = value;
}

}  // namespace engine
