#include "screens/ui/UIUtil.h"

#include "engine/input/Screen.h"
#include "screens/ui/UIToast.h"

void UIUtil::ShowToastMessage(const std::string& msg) { ShowToastMessage(msg, false, kDefaultToastSeconds); }

void UIUtil::ShowToastMessage(const std::string& msg, bool forSuccess, float tm) {
  UIToast::ShowToast(msg, forSuccess ? UIToast::TYPE_OK : UIToast::TYPE_WARNING, tm);
}

bool UIUtil::Is43OrLower() {
  const int width = engine::Screen::width();
  if (width <= 0) return false;
  return static_cast<float>(engine::Screen::height()) / static_cast<float>(width) >= kSquarishRatio;
}
