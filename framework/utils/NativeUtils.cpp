#include "framework/utils/NativeUtils.h"

namespace Zentor {

bool NativeUtils::IsAndroid() { return false; }

bool NativeUtils::IsPackageInstalled(const std::string& packageName) {
  if (!IsAndroid()) return false;
  return IsAppInstalled(packageName);
}

bool NativeUtils::IsAppInstalled(const std::string&) {
  // No Android bridge on this platform: nothing to ask.
  return false;
}

}  // namespace Zentor
