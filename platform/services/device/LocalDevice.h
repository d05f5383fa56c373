#pragma once
// The device on this machine, described by the services file or set by tests:
//
//   "device": {"model": "Pixel 7", "uiMode": "normal" | "television" | ... | 4,
//              "deviceType": "Handheld" | "Console" | "Desktop" | "Unknown",
//              "advertisingId": "...", "adTracking": true, "advertisingIdDelay": 0.1,
//              "appId": "com.zentor.kivra", "appVersion": "1.0.0", "installer": "com.android.vending",
//              "uniqueId": "...", "os": "Android OS 13 / API-33", "language": "English",
//              "installedPackages": ["com.example.app", ...]}
//
// The advertising identifier is delivered on the main thread once the delay (engine real
// time) has passed, never inside the request.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/device/Device.h"

namespace engine {
class Engine;
}

namespace services {

class LocalDevice : public Device {
 public:
  LocalDevice();
  ~LocalDevice() override;
  LocalDevice(const LocalDevice&) = delete;
  LocalDevice& operator=(const LocalDevice&) = delete;

  void Configure(const engine::Json& section);

  void SetModel(std::string model) { model_ = std::move(model); }
  void SetUiModeType(int type) { uiMode_ = type; }
  void SetDeviceType(EngineDeviceType type) { type_ = type; }
  void SetAdvertisingId(std::string id, bool trackingAllowed = true) {
    advertisingId_ = std::move(id);
    adTracking_ = trackingAllowed;
  }
  void SetAdvertisingIdDelay(double seconds);
  void SetAppId(std::string id) { appId_ = std::move(id); }
  void SetAppVersion(std::string version) { appVersion_ = std::move(version); }
  void SetInstallerName(std::string installer) { installer_ = std::move(installer); }
  void SetUniqueId(std::string id) { uniqueId_ = std::move(id); }
  void SetOperatingSystem(std::string os) { os_ = std::move(os); }
  void SetSystemLanguage(std::string language) { language_ = std::move(language); }
  void SetPackageInstalled(const std::string& packageName, bool installed);

  int advertisingIdRequests() const { return requests_; }

  static LocalDevice& Current();

  std::string Model() const override { return model_; }
  int UiModeType() const override { return uiMode_; }
  EngineDeviceType DeviceType() const override { return type_; }
  void RequestAdvertisingId(AdvertisingIdHandler handler) override;
  std::string AppId() const override { return appId_; }
  std::string AppVersion() const override { return appVersion_; }
  std::string InstallerName() const override { return installer_; }
  std::string UniqueId() const override { return uniqueId_; }
  std::string OperatingSystem() const override { return os_; }
  std::string SystemLanguage() const override { return language_; }
  bool IsPackageInstalled(const std::string& packageName) const override { return installed_.count(packageName) > 0; }

 private:
  struct Pending {
    AdvertisingIdHandler handler;
    double dueAt = 0;
  };
  void Pump();

  engine::Engine* engine_ = nullptr;
  int hook_ = 0;
  std::string model_ = "Generic Android Phone";
  int uiMode_ = kUiModeNormal;
  EngineDeviceType type_ = EngineDeviceType::Handheld;
  std::string advertisingId_ = "4b495652-0000-4000-8000-000000000001";
  bool adTracking_ = true;
  double advertisingIdDelay_ = 0.1;
  std::string appId_ = "com.zentor.kivra";
  std::string appVersion_ = "1.0.0";
  std::string installer_;
  std::string uniqueId_ = "b3c1f2a4d5e60718";
  std::string os_ = "Android OS 13 / API-33";
  std::string language_ = "English";
  std::set<std::string> installed_;
  std::vector<Pending> pending_;
  int requests_ = 0;
};

}  // namespace services
