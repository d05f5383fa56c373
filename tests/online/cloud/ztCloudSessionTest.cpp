// The session rule, the sign-in and the clocks of the cloud client.

#include <gtest/gtest.h>

#include "CloudFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/cloud/CloudJson.h"
#include "services/backend/BackendClient.h"
#include "services/backend/BackendSeeder.h"

namespace kivra::test {
namespace {

using ZT::Cloud::API::CloudJson;
using ZT::Cloud::API::CloudResult;
using ZT::Cloud::API::CloudResultKeyPairs;
using ZT::Cloud::API::ztCloud;
using ZT::Cloud::API::ztCloudState;

// Quarter-second frames, so that the session's edges fall on frames.
class ztCloudSessionTest : public CloudFixture {
 protected:
  ztCloudSessionTest() : CloudFixture(0.25) {}

  // Moves on until exactly ms have passed since the latest stamp. The stamp is read once at the
  // start, so a success on the way would not shift the target. The distance has to be a whole
  // number of 250 ms frames (1,199,750 is 4,799 of them) and must not have been passed already, or
  // the equality check fails.
  void StepToSinceStamp(int64_t ms) {
    const int64_t stamp = State()._lastApiCall;
    ASSERT_TRUE(h_.StepUntil([&] { return Immune() - stamp >= ms; }, 10'000'000));
    ASSERT_EQ(Immune() - stamp, ms);
  }
  // An absent or unreadable reply gives "" instead of a failed parse.
  std::string ReplyProfile(const CloudResult& r) {
    auto reply = CloudJson::Parse(r.jsonData.value_or(""));
    return reply ? CloudJson::Text(CloudJson::Member(CloudJson::Data(*reply), "profileId")) : "";
  }
};

TEST_F(ztCloudSessionTest, NoClientNoSession) {
  EXPECT_FALSE(ztCloud::IsAuthenticated());
  EXPECT_EQ(ztCloud::_bc(), nullptr);
  // Without a session each clock has its own idle value: 0 for the time left and for the server
  // time, but -1 for the time since the sign-in, where 0 would mean just now.
  EXPECT_EQ(ztCloud::remaingSessionTime(), 0.0f);
  EXPECT_EQ(ztCloud::realtimeSinceAuthentication(), -1.0f);
  EXPECT_EQ(ztCloud::serverTime(), 0);
  EXPECT_EQ(ztCloud::CloudUserId(), "");  // creates the client, sends nothing
  EXPECT_NE(ztCloud::_bc(), nullptr);
  // A few frames, so that a request the new client merely queued would show up too.
  h_.Step(3);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(ztCloudSessionTest, ASuccessKeepsTheSessionUntilJustBefore1200Seconds) {
  const CloudResult first = SignIn();
  EXPECT_EQ(first.errorCode, 0);
  EXPECT_TRUE(ztCloud::IsAuthenticated());
  // Still the full time, because no frame has passed since the stamp was set.
  EXPECT_EQ(ztCloud::remaingSessionTime(), 1200.0f);
  StepToSinceStamp(1'199'750);
  EXPECT_TRUE(ztCloud::IsAuthenticated());
  EXPECT_FLOAT_EQ(ztCloud::remaingSessionTime(), 0.25f);
  // This frame reaches exactly 1,200,000 ms, and the session is already over: the limit itself no
  // longer belongs to it.
  h_.Step();
  EXPECT_FALSE(ztCloud::IsAuthenticated());
  EXPECT_EQ(ztCloud::remaingSessionTime(), 0.0f);

  // The next gated call signs in again, into the same profile.
  const CloudResult second = SignIn();
  // Two requests show that the second answer was not the stored one of the first sign-in.
  EXPECT_EQ(Requests().Count("authenticateAnonymous"), 2);
  EXPECT_EQ(ReplyProfile(second), ReplyProfile(first));
}

TEST_F(ztCloudSessionTest, AFailureOrAHeartbeatDoesNotExtendTheSession) {
  SignIn();
  StepToSinceStamp(600'000);
  bool beat = false;
  // Sent on the backend client itself, not through one of the ztCloud operations.
  ztCloud::_bc()->Heartbeat([&](const std::string&) { beat = true; }, nullptr);
  ASSERT_TRUE(h_.StepUntil([&] { return beat; }, 10));
  StepToSinceStamp(1'100'000);
  Backend().FailOperation("getAttributes", 5555, "Forced failure", 1);
  Captured<CloudResultKeyPairs> c;
  ztCloud::GetUserAttributes(c.ok(), c.failed());
  ASSERT_TRUE(Wait(c));
  ASSERT_TRUE(c.failure.has_value());
  StepToSinceStamp(1'200'000);
  EXPECT_FALSE(ztCloud::IsAuthenticated());
}

TEST_F(ztCloudSessionTest, DeviceTimeChangesMoveOnlyTheEstimateOutsideASession) {
  SignIn();
  h_.StepSeconds(10);
  const float remaining = ztCloud::remaingSessionTime();
  const int64_t server = ztCloud::serverTime();
  h_.engine().SetDeviceClockOffset(-3 * 86'400'000LL);  // the user sets the date back three days
  // No frame has passed since the values were taken, so they must match exactly. Within a session
  // the remaining time, the server time and the estimate all ignore the device clock.
  EXPECT_EQ(ztCloud::remaingSessionTime(), remaining);
  EXPECT_EQ(ztCloud::serverTime(), server);
  EXPECT_EQ(ztCloud::serverTimeEstimated(), server);
  EXPECT_EQ(ztCloud::GetCurrentUnixTimestampMillis(), h_.engine().DeviceUtcMillis());

  // At the end of the session the sign-in no longer serves as a reference: serverTime() falls back
  // to 0 and the estimate to the device clock, which is now 259,200,000 ms behind.
  StepToSinceStamp(1'200'000);
  EXPECT_EQ(ztCloud::serverTime(), 0);
  EXPECT_EQ(ztCloud::serverTimeEstimated(), h_.engine().DeviceUtcMillis());
  EXPECT_EQ(ztCloud::serverTimeEstimated(), h_.engine().ImmuneUtcMillis() - 3 * 86'400'000LL);
}

TEST_F(ztCloudSessionTest, AuthenticateDuringALiveSessionAnswersAtOnceWithoutARequest) {
  const CloudResult first = SignIn();
  h_.StepSeconds(30);
  const int64_t stamp = State()._lastApiCall;
  const size_t sent = Requests().size();
  std::optional<CloudResult> answer;
  // Answered from the stored _authenticationData before the call returns, so a caller must be
  // ready for its callback to run inside Authenticate(). The stamp has to stay as it is, or
  // repeated calls would prolong the session without any contact with the backend.
  ztCloud::Authenticate([&](const CloudResult& r) { answer = r; }, nullptr);
  ASSERT_TRUE(answer.has_value());  // within the call
  EXPECT_EQ(answer->jsonData, first.jsonData);
  EXPECT_EQ(answer->jsonData, State()._authenticationData);
  h_.Step(3);
  EXPECT_EQ(Requests().size(), sent);
  EXPECT_EQ(State()._lastApiCall, stamp);  // not stamped
}

TEST_F(ztCloudSessionTest, CallersDuringASignInShareItsOneRequest) {
  std::vector<std::string> answers;
  ztCloud::Authenticate(
      [&](const CloudResult& r) {
        answers.push_back("first");
        EXPECT_FALSE(ztCloud::IsAuthenticated());  // stamped only after the callbacks
        // The session is not stamped yet, so this call cannot take the immediate path of a live
        // session. It joins the callers still waiting and is answered after "second", with the
        // same reply and no new request. The list of waiting callers therefore has to cope with
        // growing while it is being worked through.
        ztCloud::Authenticate(
            [&](const CloudResult& inner) { answers.push_back(inner.jsonData == r.jsonData ? "nested" : "?"); },
            nullptr);
      },
      nullptr);
  ztCloud::Authenticate([&](const CloudResult&) { answers.push_back("second"); }, nullptr);
  ASSERT_TRUE(h_.StepUntil([&] { return answers.size() == 3; }, 10));
  EXPECT_EQ(answers, (std::vector<std::string>{"first", "second", "nested"}));
  EXPECT_EQ(Requests().Count("authenticateAnonymous"), 1);
  EXPECT_TRUE(ztCloud::IsAuthenticated());
}

TEST_F(ztCloudSessionTest, AFailedSignInReachesEveryWaitingCallerWithTheBackendsCodeAndErrorJson) {
  Backend().FailOperation("authenticateAnonymous", 4242, "Nope", 1);
  std::vector<CloudResult> failures;
  auto failed = [&](const CloudResult& r) { failures.push_back(r); };
  // A null success callback is accepted; the failure still arrives.
  ztCloud::Authenticate(nullptr, failed);
  ztCloud::Authenticate(nullptr, failed);
  ASSERT_TRUE(h_.StepUntil([&] { return failures.size() == 2; }, 10));
  EXPECT_EQ(Requests().Count("authenticateAnonymous"), 1);
  for (const auto& r : failures) {
    EXPECT_EQ(r.errorCode, 4242);
    EXPECT_EQ(r.errorMessage, R"({"status":400,"reason_code":4242,"status_message":"Nope"})");
    EXPECT_EQ(r.jsonData, r.errorMessage);
    EXPECT_EQ(r.result, "");
  }
  EXPECT_FALSE(ztCloud::IsAuthenticated());
  // A failed sign-in must leave no stored reply behind that a later Authenticate() could hand out.
  EXPECT_FALSE(State()._authenticationData.has_value());
  SignIn();  // the next attempt goes out
  EXPECT_EQ(Requests().Count("authenticateAnonymous"), 2);
}

TEST_F(ztCloudSessionTest, AnEmptyStoredProfileIdResetsAllThreeStoredValues) {
  services::backend::ProfileSeed seed;
  seed.anonymousId = "old-device";
  // Ties "old-device" to an existing profile. If the client still sent that id, the reply would
  // name this profile.
  const std::string oldProfile = Backend().seed().Profile(seed);
  engine::PlayerPrefs::SetString("bc.anonymousId", "old-device");
  // Present but empty, next to a filled device id and type: the case in which none of the three
  // may be reused.
  engine::PlayerPrefs::SetString("bc.profileId", "");
  engine::PlayerPrefs::SetString("bc.authType", "Email");

  const CloudResult r = SignIn();
  const auto* sent = Requests().Last("authenticateAnonymous");
  ASSERT_NE(sent, nullptr);
  EXPECT_NE(sent->request["anonymousId"], "old-device");
  EXPECT_EQ(sent->request["profileId"], "");
  EXPECT_NE(ReplyProfile(r), oldProfile);
  EXPECT_EQ(ztCloud::CloudUserId(), ReplyProfile(r));
  // The newly made device id is stored, so the next launch can send it again.
  EXPECT_EQ(engine::PlayerPrefs::GetString("bc.anonymousId"), sent->request["anonymousId"].get<std::string>());
  EXPECT_EQ(engine::PlayerPrefs::GetString("bc.authType"), "Anonymous");
}

TEST_F(ztCloudSessionTest, BothStoredIdsBringTheDeviceBackAfterARelaunch) {
  const CloudResult first = SignIn();
  const std::string device = engine::PlayerPrefs::GetString("bc.anonymousId");
  // The session ends here, but the stored preferences remain, and the two ids sent below come from
  // them.
  Relaunch();
  EXPECT_FALSE(ztCloud::IsAuthenticated());
  const CloudResult again = SignIn();
  const auto* sent = Requests().Last("authenticateAnonymous");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->request["anonymousId"], device);
  EXPECT_EQ(sent->request["profileId"], ReplyProfile(first));
  EXPECT_EQ(ReplyProfile(again), ReplyProfile(first));
}

TEST_F(ztCloudSessionTest, TheServerTimeComesFromTheReplyOrKeepsItsLastValue) {
  SignIn();
  const int64_t base = State()._serverTimeAtAuthentication;
  EXPECT_EQ(base, State()._authTime);  // the service's clock is the immune clock here
  struct Case {
    const char* serverTime;
    int64_t expected;
  };
  // The rows share state and depend on their order. The first reads text and drops the fraction;
  // the next three are unreadable, null or beyond the 64-bit range (1e30 against about 9.2e18) and
  // keep its value. The last shows that a readable time replaces the old one even when it is
  // earlier.
  const Case cases[] = {
      {"\"1712345678901.9\"", 1712345678901},
      {"\"soon\"", 1712345678901},
      {"null", 1712345678901},
      {"1e30", 1712345678901},
      {"1712345670000", 1712345670000},
  };
  for (const Case& c : cases) {
    // serverTime is raw JSON, so quotes in the table make the value a string and their absence a
    // number or null.
    ztCloud::SetAuthenticationData(std::string(R"({"data":{"server_time":)") + c.serverTime + "},\"status\":200}");
    EXPECT_EQ(State()._serverTimeAtAuthentication, c.expected) << c.serverTime;
  }
}

// Tenth-second frames: the elapsed time is not a binary fraction.
class ztCloudClockTest : public CloudFixture {
 protected:
  ztCloudClockTest() : CloudFixture(0.1) {}
};

TEST_F(ztCloudClockTest, ServerTimeAddsTheElapsedSecondsInSinglePrecision) {
  SignIn();
  const int64_t auth = State()._authTime;
  const int64_t base = State()._serverTimeAtAuthentication;
  // Keep the session alive with a call every 1000 s.
  for (int i = 1; i <= 5; ++i) {
    // Measured from the sign-in, not from the last call, so the targets do not drift. Steps of
    // 1,000 s stay below the 1,200 s limit.
    ASSERT_TRUE(h_.StepUntil([&] { return Immune() - auth >= i * 1'000'000LL; }, 20'000));
    Captured<CloudResultKeyPairs> c;
    ztCloud::GetUserAttributes(c.ok(), c.failed());
    ASSERT_TRUE(Wait(c));
  }
  ASSERT_TRUE(h_.StepUntil([&] { return Immune() - auth >= 5'000'300; }, 20'000));
  // Three frames past 5,000 s; the exact value matters, because the rounding below depends on it.
  ASSERT_EQ(Immune() - auth, 5'000'300);
  EXPECT_EQ(ztCloud::realtimeSinceAuthentication(), 5000.3f);
  // 5000.3f is 5000.2998046875; times 1000 in single precision rounds to 5000300 (in double
  // precision it would truncate to 5000299).
  EXPECT_EQ(ztCloud::serverTime(), base + 5'000'300);
}

}  // namespace
}  // namespace kivra::test
