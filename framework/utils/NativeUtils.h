#pragma once
// Questions about the device the app can only ask on Android. This build runs elsewhere, so
// no other app counts as installed.

#include <string>

namespace Zentor {

class NativeUtils {
 public:
  NativeUtils() = delete;

  // Whether the app with that package name is installed: on Android through IsAppInstalled,
  // false on any other platform.
  static bool IsPackageInstalled(const std::string& packageName);
  // Asks Android's package manager for a launch intent of the app; false when there is no
  // Android bridge (as here) or the question fails.
  static bool IsAppInstalled(const std::string& bundleID);
  // True when the app runs on Android.
  static bool IsAndroid();
};

}  // namespace Zentor
