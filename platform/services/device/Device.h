#pragma once
// The device the app runs on: its model, Android's UI mode type, the engine's device type,
// the advertising identifier (delivered later, on the main thread), the app's id and version.
// One per running engine.

#include <functional>
#include <memory>
#include <string>

#include "services/device/EngineDeviceType.h"

namespace services {

class Device {
 public:
  // Android's UI mode types (Configuration.UI_MODE_TYPE_*).
  static constexpr int kUiModeUndefined = 0;
  static constexpr int kUiModeNormal = 1;
  static constexpr int kUiModeDesk = 2;
  static constexpr int kUiModeCar = 3;
  static constexpr int kUiModeTelevision = 4;
  static constexpr int kUiModeAppliance = 5;
  static constexpr int kUiModeWatch = 6;
  static constexpr int kUiModeVrHeadset = 7;

  // id, whether ad tracking is allowed, error text ("" when none).
  using AdvertisingIdHandler = std::function<void(const std::string&, bool, const std::string&)>;

  virtual ~Device() = default;

  virtual std::string Model() const = 0;
  // The current UI mode type of the app's activity, from Android's UI mode service.
  virtual int UiModeType() const = 0;
  virtual EngineDeviceType DeviceType() const = 0;
  // Asks for the advertising identifier; the handler runs later on the main thread.
  virtual void RequestAdvertisingId(AdvertisingIdHandler handler) = 0;
  virtual std::string AppId() const = 0;
  virtual std::string AppVersion() const = 0;
  // The package name of the store app that installed this app ("com.android.vending" for
  // Google Play); "" when the system does not say.
  virtual std::string InstallerName() const { return ""; }
  // The device's own unique identifier; "" when the system gives none.
  virtual std::string UniqueId() const { return ""; }
  // The operating system's description ("Android OS 13 / API-33"); "" when unknown.
  virtual std::string OperatingSystem() const { return ""; }
  // The system language's English name ("English"); "" when unknown.
  virtual std::string SystemLanguage() const { return ""; }
  // Whether an app with that package name is installed, as Android's package manager answers.
  virtual bool IsPackageInstalled(const std::string& packageName) const { return false; }

  // The running engine's device: the local one, configured from the services file's
  // "device" section, unless another was installed.
  static Device& Current();
  static void Install(std::unique_ptr<Device> device);
};

}  // namespace services
