#pragma once
// Condition check: the app runs on one of the ticked platforms. This build is Android: with
// AndroidTV ticked the result is whether the device is a TV, otherwise the Android flag. The
// other three flags serve other platforms.

#include "framework/checks/CheckBase.h"

namespace Zentor {

class PlatformCheck : public CheckBase {
 public:
  bool iOS = true;
  bool tvOS = true;
  bool Android = true;
  bool AndroidTV = true;
  bool Windows = true;

  void CheckCondition() override;
};

}  // namespace Zentor
