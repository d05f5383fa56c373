#include "framework/utils/NativeUtils.h"

#include "engine/core/Engine.h"
#include "services/device/Device.h"

namespace Zentor {

bool NativeUtils::IsAndroid() { return false; }

bool NativeUtils::IsPackageInstalled(const std::string& packageName) { return IsAppInstalled(packageName); }

bool NativeUtils::IsAppInstalled(const std::string& bundleID) {
  // The device stand-in answers as Android's package manager would (nothing is installed unless
  // the services file or a test says so).
  if (bundleID.empty() || !engine::Engine::CurrentOrNull()) return false;
  return services::Device::Current().IsPackageInstalled(bundleID);
}

}  // namespace Zentor
