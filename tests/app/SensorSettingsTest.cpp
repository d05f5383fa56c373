// The device sensors the player sets: the services file's "sensors" section and the rules of
// the sensor state itself.

#include <gtest/gtest.h>

#include "engine/xr/Sensors.h"
#include "player/SensorSettings.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::Sensors;

// Checks how a JSON "sensors" section reaches the static Sensors state. Apply parses the text and
// reads it into a fresh SensorSettings, and the result is applied only when the read succeeds. The
// tests then assert on the Sensors getters, since that static state is where the effect shows. The
// fixture holds an EngineHarness, so each test begins with a new one, and the first test pins the
// values found at that point.
class SensorSettingsTest : public ::testing::Test {
 protected:
  bool Apply(const char* json) {
    SensorSettings settings;
    std::string error;
    // A refused section is recorded with the reader's message and nothing is applied; the false
    // return lets the caller's ASSERT_TRUE stop the test.
    if (!settings.Read(engine::Json::parse(json), error)) {
      ADD_FAILURE() << error;
      return false;
    }
    settings.Apply();
    return true;
  }
  EngineHarness h;
};

TEST_F(SensorSettingsTest, DefaultsAreADeviceWithEverySensorLyingFlat) {
  EXPECT_TRUE(Sensors::supportsGyroscope());
  EXPECT_TRUE(Sensors::supportsAccelerometer());
  EXPECT_FALSE(Sensors::gyroEnabled());
  EXPECT_FLOAT_EQ(Sensors::gyroAttitude().w, 1.0f);
  EXPECT_FLOAT_EQ(Sensors::acceleration().y, -1.0f);
  EXPECT_FLOAT_EQ(Sensors::gyroGravity().y, -1.0f);
}

TEST_F(SensorSettingsTest, SectionSetsWhatItNamesAndLeavesTheRest) {
  ASSERT_TRUE(Apply(R"({"gyroscope": {"enabled": true, "attitude": [0, 1, 0, 0], "gravity": [0, 0, -1],
                        "userAcceleration": [0.1, 0, 0]},
                        "accelerometer": {"present": false, "acceleration": [1, 0, 0]},
                        "compass": {"enabled": true, "heading": -45}})"));
  EXPECT_TRUE(Sensors::gyroEnabled());
  EXPECT_FLOAT_EQ(Sensors::gyroAttitude().y, 1.0f);
  EXPECT_FLOAT_EQ(Sensors::gyroGravity().z, -1.0f);
  EXPECT_FLOAT_EQ(Sensors::gyroUserAcceleration().x, 0.1f);
  EXPECT_FLOAT_EQ(Sensors::gyroRotationRate().x, 0.0f) << "not named, left as it was";
  EXPECT_FALSE(Sensors::supportsAccelerometer());
  EXPECT_FLOAT_EQ(Sensors::acceleration().x, 1.0f);
  EXPECT_TRUE(Sensors::compassEnabled());
  // The one "heading" feeds both the magnetic and the true heading, and -45 becomes 360 - 45 =
  // 315.
  EXPECT_FLOAT_EQ(Sensors::compassMagneticHeading(), 315.0f);
  EXPECT_FLOAT_EQ(Sensors::compassTrueHeading(), 315.0f);
}

TEST_F(SensorSettingsTest, AGyroscopeThatIsNotThereCannotBeTurnedOn) {
  Sensors::SetGyroEnabled(true);
  ASSERT_TRUE(Sensors::gyroEnabled());
  // A bare false in place of the object means the device has no gyroscope, as "present": false
  // does below.
  ASSERT_TRUE(Apply(R"({"gyroscope": false})"));
  EXPECT_FALSE(Sensors::supportsGyroscope());
  EXPECT_FALSE(Sensors::gyroEnabled()) << "removing it turns it off";
  Sensors::SetGyroEnabled(true);
  EXPECT_FALSE(Sensors::gyroEnabled());
  // Absence wins over "enabled": true in the same section.
  ASSERT_TRUE(Apply(R"({"gyroscope": {"present": false, "enabled": true}})"));
  EXPECT_FALSE(Sensors::gyroEnabled());
}

TEST_F(SensorSettingsTest, CompassHeadingsWrapIntoOneTurn) {
  // Headings lie from 0 up to but not including 360: 360 gives 0, 450 - 360 gives 90, and -90 +
  // 360 gives 270.
  struct Case {
    float in, out;
  } cases[] = {{0, 0}, {90, 90}, {360, 0}, {450, 90}, {-90, 270}, {-720, 0}};
  for (const auto& c : cases) {
    Sensors::SetCompassHeading(c.in);
    EXPECT_FLOAT_EQ(Sensors::compassMagneticHeading(), c.out) << c.in;
  }
}

TEST_F(SensorSettingsTest, EmptySectionChangesNothing) {
  ASSERT_TRUE(Apply("{}"));
  EXPECT_TRUE(Sensors::supportsGyroscope());
  EXPECT_FLOAT_EQ(Sensors::gyroAttitude().w, 1.0f);
}

}  // namespace
}  // namespace kivra::test
