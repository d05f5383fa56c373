#pragma once
// Makes room for a screen notch: when its scene starts on a screen with a notch it raises
// `OnNotchDetected`, moves `notchContentArea` right by `notchSizeShift` times its pivot's x
// and makes it `notchSizeShift` narrower, and gives `notchFiller` the width `notchSizeShift`.
//
// Whether the screen has a notch is asked of the notch query, which the UI kit may install;
// without one (as in this build) no screen has a notch.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/messaging/EventList.h"

namespace engine {
class RectTransform;
}

namespace Zentor {

class DeviceLayoutEvents : public engine::Behaviour {
 public:
  engine::EventList OnNotchDetected;
  engine::Ref<engine::RectTransform> notchContentArea;
  engine::Ref<engine::RectTransform> notchFiller;
  float notchSizeShift = 50.0f;

  void Start() override;

  static bool HasNotch();
  // The running app's notch query; none answers false.
  static void SetNotchQuery(std::function<bool()> query);
};

}  // namespace Zentor
