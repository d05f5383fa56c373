// The device stand-in: its description from the services file, and the advertising id
// delivered later on the main thread.

#include <gtest/gtest.h>

#include "services/ServicesConfig.h"
#include "services/device/LocalDevice.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::Device;
using services::EngineDeviceType;
using services::LocalDevice;

TEST(LocalDeviceTest, DescribesAPhoneByDefault) {
  EngineHarness h;
  const Device& d = Device::Current();
  EXPECT_EQ(d.UiModeType(), Device::kUiModeNormal);
  EXPECT_EQ(d.DeviceType(), EngineDeviceType::Handheld);
  // The default model's text is not pinned down, only that there is one.
  EXPECT_FALSE(d.Model().empty());
  EXPECT_EQ(d.AppId(), "com.zentor.kivra");
}

TEST(LocalDeviceTest, ReadsItsSectionOfTheServicesFile) {
  EngineHarness h;
  services::ServicesConfig::Install(engine::Json::parse(R"({"device": {
      "model": "AmazonAFTMM", "uiMode": "television", "deviceType": "Console",
      "advertisingId": "tv-ad-id", "appId": "com.zentor.kivra.tv", "appVersion": "2.0.1"}})"));
  const Device& d = Device::Current();
  EXPECT_EQ(d.Model(), "AmazonAFTMM");
  EXPECT_EQ(d.UiModeType(), Device::kUiModeTelevision);
  EXPECT_EQ(d.DeviceType(), EngineDeviceType::Console);
  EXPECT_EQ(d.AppId(), "com.zentor.kivra.tv");
  EXPECT_EQ(d.AppVersion(), "2.0.1");
}

TEST(LocalDeviceTest, InstalledPackagesIdsLanguageAndSystem) {
  EngineHarness h;
  services::ServicesConfig::Install(engine::Json::parse(R"({"device": {
      "uniqueId": "u-1", "os": "Android OS 14", "language": "German",
      "installedPackages": ["com.example.one", "com.example.two"]}})"));
  const Device& d = Device::Current();
  EXPECT_EQ(d.UniqueId(), "u-1");
  EXPECT_EQ(d.OperatingSystem(), "Android OS 14");
  EXPECT_EQ(d.SystemLanguage(), "German");
  EXPECT_TRUE(d.IsPackageInstalled("com.example.two"));
  // This is the beginning of both installed names, but only a whole package name counts as a
  // match.
  EXPECT_FALSE(d.IsPackageInstalled("com.example"));
  // The change is made through LocalDevice and seen through `d`, which was taken earlier: both
  // refer to the same device, so no new lookup is needed.
  LocalDevice::Current().SetPackageInstalled("com.example.two", false);
  EXPECT_FALSE(d.IsPackageInstalled("com.example.two"));
}

TEST(LocalDeviceTest, InstalledPackagesMustBeAListOfNames) {
  EngineHarness h;
  // The text would be valid as an entry of a list, yet it is not taken as a list of one: the
  // setting is reported and nothing counts as installed.
  services::ServicesConfig::Install(engine::Json::parse(R"({"device": {"installedPackages": "com.example.one"}})"));
  EXPECT_FALSE(Device::Current().IsPackageInstalled("com.example.one"));
  EXPECT_TRUE(h.log().Contains("'installedPackages' must be a list of package names"));
}

TEST(LocalDeviceTest, BadSettingsAreReportedAndSkipped) {
  EngineHarness h;
  LocalDevice d;
  // A number for a text, an unknown mode, an unknown type and a text for a bool: four bad values
  // and so four reports. The model and the tracking flag are checked only through that count.
  d.Configure(engine::Json::parse(R"({"model": 7, "uiMode": "hologram", "deviceType": "Phone", "adTracking": "yes"})"));
  EXPECT_EQ(d.UiModeType(), Device::kUiModeNormal);
  EXPECT_EQ(d.DeviceType(), EngineDeviceType::Handheld);
  EXPECT_EQ(h.log().Count("section 'device'"), 4);
  // The mode can be given as a number as well as by name: 4 gives the same result as "television".
  // The values refused before do not stop a later Configure() from taking effect.
  d.Configure(engine::Json::parse(R"({"uiMode": 4})"));
  EXPECT_EQ(d.UiModeType(), Device::kUiModeTelevision);
}

TEST(LocalDeviceTest, AdvertisingIdArrivesAfterItsDelay) {
  EngineHarness h;
  auto& d = LocalDevice::Current();
  d.SetAdvertisingId("id-1");
  d.SetAdvertisingIdDelay(0.25);
  std::string id;
  // Starts as false, so the true expected at the end can only have come from the callback.
  bool tracking = false;
  // The callback writes to locals by reference, so it has to run before the test returns; the
  // steps below see to that.
  d.RequestAdvertisingId([&](const std::string& i, bool t, const std::string&) {
    id = i;
    tracking = t;
  });
  // The request itself must not deliver the id, even though it is already set.
  EXPECT_EQ(id, "");
  // 0.2 s is still short of the 0.25 s delay; the next 0.1 s brings the total to 0.3 s and past
  // it.
  h.StepSeconds(0.2);
  EXPECT_EQ(id, "");
  h.StepSeconds(0.1);
  EXPECT_EQ(id, "id-1");
  EXPECT_TRUE(tracking);
  EXPECT_EQ(d.advertisingIdRequests(), 1);
}

TEST(LocalDeviceTest, WithoutAdTrackingNoIdIsHandedOut) {
  EngineHarness h;
  auto& d = LocalDevice::Current();
  // An id is set but tracking is off, so the empty id below shows that it is held back, not that
  // there was none.
  d.SetAdvertisingId("id-1", false);
  d.SetAdvertisingIdDelay(0);
  // Both locals start as the opposite of what is expected, so a callback that never ran would fail
  // the test instead of looking like a withheld id.
  std::string id = "unset";
  bool tracking = true;
  d.RequestAdvertisingId([&](const std::string& i, bool t, const std::string&) {
    id = i;
    tracking = t;
  });
  // One frame is enough for a delay of 0.
  h.Step();
  EXPECT_EQ(id, "");
  EXPECT_FALSE(tracking);
}

}  // namespace
}  // namespace kivra::test
