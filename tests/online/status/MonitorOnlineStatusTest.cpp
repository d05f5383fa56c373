// The online-status monitor: no heartbeat while signed out, one as soon as a sign-in has
// succeeded, then one every interval of real time until the session lapses, and a heartbeat
// that never extends the session.

#include "online/status/MonitorOnlineStatus.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "online/cloud/CloudFixture.h"

namespace kivra::test {
namespace {

using Zentor::MonitorOnlineStatus;
using ZT::Cloud::API::ztCloud;

// Ten frames a second: long sessions stay quick to run.
class MonitorOnlineStatusTest : public CloudFixture {
 protected:
  MonitorOnlineStatusTest() : CloudFixture(0.1) {}
  // The fields text is spliced in directly after the component's type, so a non-empty value must
  // begin with a comma, as in ', "interval": 2'. One frame runs before the component is returned.
  MonitorOnlineStatus* Launch(const std::string& fields = "") {
    const std::string scene =
        R"({"objects": [{"name": "Status", "components": [{"type": "MonitorOnlineStatus")" + fields + "}]}]}";
    EXPECT_TRUE(h_.LoadSceneJson(scene));
    h_.Step();
    return h_.Find("Status")->GetComponent<MonitorOnlineStatus>();
  }
  // Counts what reached the backend's log, independently of the monitor's own heartbeatCount.
  int Heartbeats() { return Requests().Count("heartbeat"); }
  double Now() { return h_.engine().time().realtimeSinceStartup; }
};

TEST_F(MonitorOnlineStatusTest, SignedOutItSendsNothingAndReportsNeitherFlag) {
  MonitorOnlineStatus* monitor = Launch();
  // Long enough for three beats at the default ten seconds, had any been due.
  h_.StepSeconds(35);
  EXPECT_EQ(Heartbeats(), 0);
  EXPECT_EQ(monitor->heartbeatCount(), 0);
  EXPECT_FALSE(monitor->Authenticated());
  EXPECT_FALSE(monitor->AuthenticatedAndOnline());
}

TEST_F(MonitorOnlineStatusTest, OneHeartbeatRightAfterSignInThenOneEveryTenSecondsOfRealTime) {
  MonitorOnlineStatus* monitor = Launch();
  h_.StepSeconds(3);
  SignIn();
  const double signedIn = Now();
  ASSERT_TRUE(h_.StepUntil([&] { return monitor->AuthenticatedAndOnline(); }, 10));
  // At 0.1 seconds a frame this allows about three frames, so the first beat cannot be waiting for
  // a full interval.
  EXPECT_LE(Now() - signedIn, 0.35);
  EXPECT_TRUE(monitor->Authenticated());
  EXPECT_EQ(Heartbeats(), 1);

  // Real time, not game time: a paused game keeps the beat.
  engine::Time::SetTimeScale(0.0f);
  // 9.5 seconds stay inside the interval and one more second crosses it, giving the second beat;
  // the 30 seconds after that add three, which makes five.
  h_.StepSeconds(9.5);
  EXPECT_EQ(Heartbeats(), 1);
  h_.StepSeconds(1.0);
  EXPECT_EQ(Heartbeats(), 2);
  h_.StepSeconds(30);
  EXPECT_EQ(Heartbeats(), 5);
  EXPECT_EQ(monitor->heartbeatCount(), 5);
}

TEST_F(MonitorOnlineStatusTest, TheHeartbeatKeepsNoSessionAliveSoTheBeatStopsWhenItLapses) {
  MonitorOnlineStatus* monitor = Launch();
  SignIn();
  const int64_t stamp = State()._lastApiCall;
  h_.StepSeconds(600);
  EXPECT_EQ(State()._lastApiCall, stamp);
  // 600 seconds at ten-second intervals make about 60 beats; the bound leaves room for frame
  // rounding.
  EXPECT_GE(Heartbeats(), 55);
  // The total is now 1210 seconds since the sign-in. Had the beats counted as activity, the
  // session would still be alive.
  h_.StepSeconds(610);
  EXPECT_FALSE(ztCloud::IsAuthenticated());
  const int atLapse = Heartbeats();
  // 1210 seconds divided by ten bounds the beats at 121.
  EXPECT_LE(atLapse, 121);
  h_.StepSeconds(60);
  EXPECT_EQ(Heartbeats(), atLapse);
  EXPECT_EQ(State()._lastApiCall, stamp);
  EXPECT_FALSE(monitor->Authenticated());
  EXPECT_FALSE(monitor->AuthenticatedAndOnline());
}

TEST_F(MonitorOnlineStatusTest, AFailedHeartbeatMeansSignedInButNotOnline) {
  MonitorOnlineStatus* monitor = Launch(R"(, "interval": 2)");
  SignIn();
  ASSERT_TRUE(h_.StepUntil([&] { return monitor->AuthenticatedAndOnline(); }, 10));
  // The beat sent right after the sign-in has already succeeded, so the single forced failure hits
  // the second one, due two seconds later.
  Backend().FailOperation("heartbeat", 40303, "Forced failure", 1);
  h_.StepSeconds(2.5);
  EXPECT_EQ(Heartbeats(), 2);
  EXPECT_TRUE(monitor->Authenticated());
  EXPECT_FALSE(monitor->AuthenticatedAndOnline());
  // The next beat succeeds and brings the online flag back without a new sign-in.
  h_.StepSeconds(2.0);
  EXPECT_TRUE(monitor->AuthenticatedAndOnline());
}

TEST_F(MonitorOnlineStatusTest, ABadIntervalFallsBackToTenSeconds) {
  MonitorOnlineStatus* monitor = Launch(R"(, "interval": -3)");
  // The replacement is written to the public field itself, so readers of the interval never see
  // the negative value.
  EXPECT_EQ(monitor->interval, 10.0f);
  EXPECT_TRUE(h_.log().Contains(engine::LogLevel::Warning, "interval"));
}

}  // namespace
}  // namespace kivra::test
