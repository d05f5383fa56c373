/*
 * Offers the screens a short way to raise a toast and a test of the screen's shape, and hands the
 * toast function to ToastHook during static initialization.
 */
#include "screens/ui/UIUtil.h"

#include "engine/input/Screen.h"
#include "framework/core/ToastHook.h"
#include "screens/ui/UIToast.h"

namespace {
// Lets the layers below the screens (the builder, the rides service) show toasts.
const bool kToastHookRegistered =
    Zentor::ToastHook::Register(static_cast<void (*)(const std::string&, bool, float)>(&UIUtil::ShowToastMessage));
}  // namespace

void UIUtil::ShowToastMessage(const std::string& msg) { ShowToastMessage(msg, false, kDefaultToastSeconds); }

void UIUtil::ShowToastMessage(const std::string& msg, bool forSuccess, float tm) {
  UIToast::ShowToast(msg, forSuccess ? UIToast::TYPE_OK : UIToast::TYPE_WARNING, tm);
}

bool UIUtil::Is43OrLower() {
  const int width = engine::Screen::width();
  // Avoids dividing by zero.
  if (width <= 0) return false;
  // 1024 by 768 gives 0.75 and counts as squarish; 1920 by 1080 gives 0.5625 and does not.
  return static_cast<float>(engine::Screen::height()) / static_cast<float>(width) >= kSquarishRatio;
}
