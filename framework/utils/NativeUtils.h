#pragma once
// Questions about the device the app can only ask on Android. This build runs elsewhere: the
// device stand-in answers for the package manager, with the packages the services file lists.

#include <string>

namespace Zentor {

class NativeUtils {
 public:
  NativeUtils() = delete;

  // Whether the app with that package name is installed (through IsAppInstalled).
  static bool IsPackageInstalled(const std::string& packageName);
  // Asks the package manager (here the device stand-in) whether the app is installed.
  static bool IsAppInstalled(const std::string& bundleID);
  // True when the app runs on Android.
  static bool IsAndroid();
};

}  // namespace Zentor
