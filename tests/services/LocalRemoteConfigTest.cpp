// The remote-configuration stand-in: fetch-and-activate with a delay and an outcome, always
// ended within its own time-out, configured from the services file or by tests.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "services/ServicesConfig.h"
#include "services/remoteconfig/LocalRemoteConfig.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::LocalRemoteConfig;
using services::RemoteFetchStatus;
using Outcome = LocalRemoteConfig::Outcome;

// Each test gets a new fixture and with it a new engine, which EndOf steps to time a fetch.
class LocalRemoteConfigTest : public ::testing::Test {
 protected:
  // Steps until the fetch ended; the real seconds it took.
  double EndOf(const std::shared_ptr<services::RemoteConfigFetch>& fetch) {
    const double start = h.engine().time().realtimeSinceStartup;
    // The limit keeps a fetch that never ends from hanging the test. Running into it is not
    // reported here, so callers have to check the returned time or the status.
    h.StepUntil([&] { return fetch->ended(); }, 60 * 120);
    return h.engine().time().realtimeSinceStartup - start;
  }
  EngineHarness h;
};

TEST_F(LocalRemoteConfigTest, CompletedFetchActivatesTheValuesAfterItsDelay) {
  auto& rc = LocalRemoteConfig::Current();
  rc.SetValues({{"zt_ab", "a;b"}, {"zt_ads_priority", "max"}});
  rc.SetDelay(1.5);
  auto fetch = rc.FetchAndActivate();
  EXPECT_FALSE(fetch->ended());
  EXPECT_FALSE(fetch->isDone());
  // The values are set but stay invisible until a fetch has activated them.
  EXPECT_TRUE(rc.Keys().empty());
  // A fetch is seen to end only on a frame, so the time may be off by one frame of 1/60 s.
  EXPECT_NEAR(EndOf(fetch), 1.5, 1.0 / 60);
  EXPECT_EQ(fetch->status(), RemoteFetchStatus::Completed);
  EXPECT_TRUE(fetch->isDone());
  EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"zt_ab", "zt_ads_priority"}));
  EXPECT_EQ(rc.GetString("zt_ab"), "a;b");
  // An unknown key reads as an empty text, so GetString alone cannot tell it from a key whose
  // value is empty; Keys() can.
  EXPECT_EQ(rc.GetString("missing"), "");
  EXPECT_EQ(rc.fetchCount(), 1);
}

TEST_F(LocalRemoteConfigTest, ZeroDelayStillEndsInALaterFrame) {
  auto& rc = LocalRemoteConfig::Current();
  rc.SetDelay(0);
  auto fetch = rc.FetchAndActivate();
  // Checked before any step: even without a delay the caller gets a fetch that is still running
  // and has to wait for it.
  EXPECT_FALSE(fetch->ended());
  h.Step();
  EXPECT_TRUE(fetch->ended());
}

TEST_F(LocalRemoteConfigTest, EveryFetchEndsWithinTheTimeOut) {
  // `seconds` is when the fetch should end: at its delay or at the 30 s time-out, whichever comes
  // first. The failed one ends at 2 s and the one of 45 s is cut off at 30 s. Without an answer
  // the delay of 1 s plays no part, and the time-out ends it as failed.
  struct Case {
    const char* name;
    Outcome outcome;
    double delay;
    RemoteFetchStatus status;
    double seconds;
  };
  const Case cases[] = {
      {"failed", Outcome::Fail, 2, RemoteFetchStatus::Failed, 2},
      {"cancelled", Outcome::Cancel, 1, RemoteFetchStatus::Cancelled, 1},
      {"no answer", Outcome::NoAnswer, 1, RemoteFetchStatus::Failed, 30},
      {"slower than the time-out", Outcome::Complete, 45, RemoteFetchStatus::Failed, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share this instance, so each sets its own outcome and delay. A case that completes
    // in time does not belong in the table: its activated keys could remain and fail the check for
    // empty keys in the cases after it.
    auto& rc = LocalRemoteConfig::Current();
    rc.SetValues({{"k", "v"}});
    rc.SetOutcome(c.outcome);
    rc.SetDelay(c.delay);
    auto fetch = rc.FetchAndActivate();
    EXPECT_NEAR(EndOf(fetch), c.seconds, 1.0 / 60);
    EXPECT_EQ(fetch->status(), c.status);
    EXPECT_TRUE(rc.Keys().empty());  // nothing new was activated
  }
}

TEST_F(LocalRemoteConfigTest, ReadsItsSectionOfTheServicesFile) {
  services::ServicesConfig::Install(engine::Json::parse(R"({"remoteconfig": {
      "values": {"zt_msg_text": "hello", "zt_ads_cooldown": 45, "debugFPS": true, "bad": [1]},
      "delay": 2, "outcome": "cancelled", "timeout": 10}})"));
  auto& rc = LocalRemoteConfig::Current();
  EXPECT_EQ(rc.delay(), 2);
  EXPECT_EQ(rc.timeout(), 10);
  EXPECT_EQ(rc.outcome(), Outcome::Cancel);
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "value 'bad' must be a text, number or bool"));
  // The outcome read from the file would cancel the fetch and activate nothing, so it is changed
  // before the values are read.
  rc.SetOutcome(Outcome::Complete);
  auto fetch = rc.FetchAndActivate();
  EndOf(fetch);
  EXPECT_EQ(rc.GetString("zt_msg_text"), "hello");
  // Numbers and bools from the file read back as text: 45 as "45" and true as "true".
  EXPECT_EQ(rc.GetString("zt_ads_cooldown"), "45");
  EXPECT_EQ(rc.GetString("debugFPS"), "true");
}

TEST_F(LocalRemoteConfigTest, BadSettingsAreReportedAndSkipped) {
  LocalRemoteConfig rc;
  // A delay below zero, a text for a number, an unknown outcome and a text in place of the set of
  // values: each is reported once, which makes the 4 below. The delay is refused for its range,
  // not its type, and keeps its default of 0.5.
  rc.Configure(engine::Json::parse(R"({"delay": -1, "timeout": "soon", "outcome": "maybe", "values": "x"})"));
  EXPECT_EQ(rc.delay(), 0.5);
  EXPECT_EQ(rc.timeout(), 30.0);
  EXPECT_EQ(rc.outcome(), Outcome::Complete);
  EXPECT_EQ(h.log().Count("section 'remoteconfig'"), 4);
}

}  // namespace
}  // namespace kivra::test
