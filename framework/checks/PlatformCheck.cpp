/*
 * Picks one of two answers: with AndroidTV set it compares the device type with TV and leaves
 * Android unread, otherwise it reports the Android flag itself.
 */
#include "framework/checks/PlatformCheck.h"

#include "engine/core/Reflect.h"
#include "framework/settings/Settings.h"

namespace Zentor {

void PlatformCheck::CheckCondition() {
  TriggerActivation(AndroidTV ? Settings::GetDeviceType() == DeviceType::TV : Android);
}

KIVRA_REGISTER_COMPONENT(PlatformCheck, CheckBase) {
  type.Field("iOS", &PlatformCheck::iOS)
      .Field("tvOS", &PlatformCheck::tvOS)
      .Field("Android", &PlatformCheck::Android)
      .Field("AndroidTV", &PlatformCheck::AndroidTV)
      .Field("Windows", &PlatformCheck::Windows);
}

}  // namespace Zentor
