// Number and duration texts, and the questions only Android can answer.

#include "framework/utils/FormatUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "framework/utils/NativeUtils.h"
#include "framework/utils/WindowsBridge.h"
#include "framework/utils/WindowsNativeBridge.h"
#include "services/device/LocalDevice.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Zentor::FormatUtil;

TEST(FormatUtilTest, FormatNumber) {
  struct Case {
    int value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {-1234, "-1,234"},
      {-100, "-100"},
      {INT_MAX, "2,147,483,647"},
      {INT_MIN, "-2,147,483,648"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatUtil::FormatNumber(c.value), c.text) << c.value;
}

TEST(FormatUtilTest, FormatTime) {
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {0, "0:00:00"},
      {3725, "1:02:05"},
      {59.99, "0:00:59"},
      {3599.9f, "0:59:59"},
      {25 * 3600, "1:00:00"},  // whole days are dropped
      {86399, "23:59:59"},
      {-5, "0:00:00"},
      {std::nan(""), "0:00:00"},
      {86400.0 * 137438953472.0 + 3724, "1:02:04"},  // 2^37 days and a bit
  };
  for (const auto& c : cases) EXPECT_EQ(FormatUtil::FormatTime(c.seconds), c.text) << c.seconds;
  // Far beyond any countdown: still a time of day.
  const std::string huge = FormatUtil::FormatTime(1e300);
  EXPECT_LE(huge.size(), 8u);
  EXPECT_EQ(huge[huge.size() - 3], ':');
}

TEST(NativeUtilsTest, NoOtherAppCountsAsInstalledOffAndroid) {
  EXPECT_FALSE(Zentor::NativeUtils::IsAndroid());
  EXPECT_FALSE(Zentor::NativeUtils::IsPackageInstalled("com.android.vending"));
  EXPECT_FALSE(Zentor::NativeUtils::IsAppInstalled("com.android.vending"));
  {
    // The device stand-in answers for the package manager: what it lists is installed.
    EngineHarness h;
    EXPECT_FALSE(Zentor::NativeUtils::IsPackageInstalled("com.android.vending"));
    services::LocalDevice::Current().SetPackageInstalled("com.android.vending", true);
    EXPECT_TRUE(Zentor::NativeUtils::IsPackageInstalled("com.android.vending"));
    EXPECT_FALSE(Zentor::NativeUtils::IsPackageInstalled(""));
  }
  EXPECT_FALSE(Zentor::WindowsBridge::VungleIsAdAvailable());
  EXPECT_FALSE(Zentor::WindowsNativeBridge::VungleIsAdShowing());
}

}  // namespace
}  // namespace kivra::test
