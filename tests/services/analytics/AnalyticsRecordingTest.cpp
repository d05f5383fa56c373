// The analytics platform stand-in's sending side: events with typed parameters and user
// properties accepted at any time, kept in order in memory and as JSON lines in the data folder,
// and checked against the hosted service's rules on request.

#include <gtest/gtest.h>

#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticsNameRules.h"
#include "services/analytics/LocalAnalyticsPlatform.h"
#include "services/outbox/JsonLinesFile.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::AnalyticsParameter;
using services::AnalyticsRecord;
using services::LocalAnalyticsPlatform;

// Logs events and user properties through LocalAnalyticsPlatform, then reads the same calls back
// from records() and from analytics.jsonl in the harness's data folder. No step or flush comes
// between a call and the read, so a line has to be in the file once the call returns. Memory keeps
// values exactly as given, while the file holds their JSON form. Validation is switched on by the
// services file, which is installed before the platform is asked for; the name rules are also
// checked directly, without an engine.
TEST(AnalyticsRecordingTest, KeepsCallsInOrderWithTypedParametersAndWritesThemAsJsonLines) {
  EngineHarness h;
  auto& platform = LocalAnalyticsPlatform::Current();
  h.Step(3);
  // Before any dependency check: the platform takes calls at any time.
  platform.LogEvent("zt_show_ad",
                    {AnalyticsParameter::Text("provider", "max"), AnalyticsParameter::Integer("scene_number", 1),
                     AnalyticsParameter::Double("value", 0.1f)});
  platform.SetUserProperty("zt_buildprofile", "kivra_googleplay");
  platform.LogEvent("menu_open");

  const auto records = platform.records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_TRUE(records[0].isEvent());
  // 0.1f is widened to double, not rounded to 0.1, so the expected value needs the same cast.
  EXPECT_EQ(records[0].parameters,
            (std::vector<AnalyticsParameter>{AnalyticsParameter::Text("provider", "max"),
                                             AnalyticsParameter::Integer("scene_number", 1),
                                             AnalyticsParameter::Double("value", static_cast<double>(0.1f))}));
  EXPECT_FALSE(records[1].isEvent());
  EXPECT_EQ(platform.UserProperty("zt_buildprofile"), "kivra_googleplay");
  EXPECT_TRUE(records[2].parameters.empty());
  // Three steps at 60 per second put the first call at 0.05 s on the engine's clock.
  EXPECT_NEAR(records[0].time, 3.0 / 60, 1e-9);

  auto lines = services::JsonLinesFile::ReadAll(h.dataDir() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "event");
  EXPECT_EQ(lines[0]["name"], "zt_show_ad");
  // Numbers are written with enough digits to read back the same double, here the widened 0.1f.
  EXPECT_EQ(lines[0]["parameters"].dump(),
            R"([{"name":"provider","type":"text","value":"max"},{"name":"scene_number","type":"integer","value":1},)"
            R"({"name":"value","type":"double","value":0.10000000149011612}])");
  // The time is taken out so that the rest of the line can be compared as one text.
  lines[1].erase("time");
  EXPECT_EQ(lines[1].dump(), R"({"kind":"userProperty","name":"zt_buildprofile","value":"kivra_googleplay"})");
  // An event without parameters writes an empty array; the key is not left out.
  EXPECT_EQ(lines[2]["parameters"], engine::Json::array());
}

TEST(AnalyticsRecordingTest, AFileThatCannotBeWrittenIsReportedOnceAndMemoryKeepsEverything) {
  EngineHarness h;
  // A folder under the file's name makes opening it fail whatever rights the user running the test
  // has.
  std::filesystem::create_directories(h.dataDir() / "analytics.jsonl");  // a folder in the file's place
  auto& platform = LocalAnalyticsPlatform::Current();
  platform.LogEvent("a");
  platform.LogEvent("b");
  EXPECT_EQ(platform.records().size(), 2u);
  // Both writes fail, but just the first is logged, so a lasting fault does not flood the log.
  EXPECT_EQ(h.log().Count("could not write"), 1);
}

TEST(AnalyticsRecordingTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  EngineHarness h;
  auto& platform = LocalAnalyticsPlatform::Current();
  platform.SetUserProperty("name", std::string("bad\xff"));
  const auto lines = services::JsonLinesFile::ReadAll(h.dataDir() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  // The byte 0xFF cannot occur in UTF-8. The file gets U+FFFD in its place, the bytes EF BF BD,
  // while the stored property keeps the original byte.
  EXPECT_EQ(lines[0]["value"], "bad\xEF\xBF\xBD");
  EXPECT_EQ(platform.UserProperty("name"), "bad\xff");
}

TEST(AnalyticsRecordingTest, ValidationFlagsWhatTheServiceWouldRejectButKeepsIt) {
  EngineHarness h;
  services::ServicesConfig::Install(engine::Json::parse(R"({"analytics": {"validate": true}})"));
  auto& platform = LocalAnalyticsPlatform::Current();
  platform.LogEvent("zt.show-ad");
  platform.LogEvent("fine_event", {AnalyticsParameter::Text("ok", "x")});
  // 29 characters, over the limit of 24 for a user property's name.
  platform.SetUserProperty("a_user_property_name_too_long", "v");
  const auto records = platform.records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_NE(records[0].problem.find("holds a character other than"), std::string::npos);
  EXPECT_EQ(records[1].problem, "");
  EXPECT_NE(records[2].problem.find("longer than 24"), std::string::npos);
  // Two of the three calls break a rule. A flagged call is still recorded and written, with its
  // problem beside it.
  EXPECT_EQ(h.log().Count("the service would reject this"), 2);
  const auto lines = services::JsonLinesFile::ReadAll(h.dataDir() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].contains("problem"));
  EXPECT_FALSE(lines[1].contains("problem"));
}

TEST(AnalyticsRecordingTest, NameRules) {
  using services::AnalyticsNameRules;
  struct Case {
    const char* name;
    bool ok;
  };
  // The two long names sit on the limit: 40 characters pass and 41 fail. Those starting with
  // firebase_, ga_ and google_ fail for their prefix alone, being well formed otherwise.
  const Case cases[] = {
      {"zt_show_ad", true},
      {"A1_b", true},
      {"", false},
      {"1abc", false},
      {"_abc", false},
      {"has space", false},
      {"firebase_x", false},
      {"ga_session", false},
      {"google_x", false},
      {"a234567890123456789012345678901234567890", true},
      {"a2345678901234567890123456789012345678901", false},
  };
  for (const auto& c : cases) {
    // Names the failing case in the output, since all of them share one EXPECT.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AnalyticsNameRules::CheckEvent(c.name, {}).empty(), c.ok);
  }
  // A text value may have 100 characters and not 101.
  EXPECT_FALSE(AnalyticsNameRules::CheckEvent("ok", {AnalyticsParameter::Text("p", std::string(101, 'x'))}).empty());
  EXPECT_TRUE(AnalyticsNameRules::CheckEvent("ok", {AnalyticsParameter::Text("p", std::string(100, 'x'))}).empty());
  EXPECT_FALSE(AnalyticsNameRules::CheckUserProperty("cash", std::string(37, '9')).empty());
  // An empty value is accepted for a user property, whereas an empty event name is not.
  EXPECT_TRUE(AnalyticsNameRules::CheckUserProperty("NotDone_Tip", "").empty());
}

}  // namespace
}  // namespace kivra::test
