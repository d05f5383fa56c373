// The client package: queued requests, replies from the per-frame pump in order, stored ids,
// and the test hooks between it and the service.

#include "services/backend/BackendClient.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/ServicesConfig.h"
#include "services/backend/BackendOptions.h"
#include "services/backend/LocalBackend.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/SafeJson.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using services::backend::BackendClient;
using services::backend::LocalBackend;

class BackendClientTest : public ::testing::Test {
 protected:
  BackendClientTest() { Start(); }

  // Kept apart from the constructor because a test that relaunches has to build a new host and
  // client in the same fixture.
  void Start() {
    // Set before Initialize, so the client starts with the low count in place. Fewer iterations
    // make each password hash cheaper, which keeps these tests quick.
    engine::Static<services::backend::BackendOptions>().passwordIterations = 1000;
    engine::GameObject* host = engine::GameObject::Create("CloudClient");
    engine::DontDestroyOnLoad(host);
    client_ = host->AddComponent<BackendClient>();
    client_->Initialize();
  }

  // Signs in and waits for the reply.
  void SignIn() {
    bool done = false;
    // No failure callback is given: a refused sign-in leaves done false and shows up as the failed
    // wait below.
    client_->AuthenticateAnonymous(
        true, [&](const std::string&) { done = true; }, nullptr);
    // ASSERT_TRUE returns from this helper only, so the calling test carries on after a failed
    // sign-in and may report further failures that follow from it.
    ASSERT_TRUE(h_.StepUntil([&] { return done; }, 10));
  }

  // Declared before client_, so the engine exists before Start creates objects in it, and it is
  // destroyed after the client reference.
  EngineHarness h_;
  engine::Ref<BackendClient> client_;
};

TEST_F(BackendClientTest, RepliesComeFromALaterPumpInRequestOrder) {
  SignIn();
  std::vector<std::string> order;
  // True only while the requests are being made. A callback run from within SendRequest would
  // record "inside" instead of "attributes" and break the expected order.
  bool insideCall = true;
  client_->SendRequest(
      "getAttributes", {}, [&](const std::string&) { order.push_back(insideCall ? "inside" : "attributes"); }, nullptr);
  client_->SendRequest("nonsense", {}, nullptr,
                       [&](int, int code, const std::string&) { order.push_back("failed " + std::to_string(code)); });
  client_->Heartbeat([&](const std::string& reply) { order.push_back("heartbeat " + reply); }, nullptr);
  insideCall = false;
  // All three requests are waiting and no callback has run; the single Step below delivers every
  // reply.
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(client_->pendingCount(), 3u);
  h_.Step();
  // The failed request keeps its place between the two successes: errors travel through the same
  // queue and do not overtake earlier replies.
  EXPECT_EQ(order, (std::vector<std::string>{"attributes", "failed " + std::to_string(codes::kUnknownOperation),
                                             "heartbeat {\"data\":null,\"status\":200}"}));
}

// A pump that ran until its queue was empty would count 2 after the first step, and a callback
// that always sends again would then hold the frame forever.
TEST_F(BackendClientTest, ARequestMadeByAReplyWaitsForTheNextPump) {
  SignIn();
  int heartbeats = 0;
  client_->Heartbeat(
      [&](const std::string&) {
        ++heartbeats;
        client_->Heartbeat([&](const std::string&) { ++heartbeats; }, nullptr);
      },
      nullptr);
  h_.Step();
  EXPECT_EQ(heartbeats, 1);
  h_.Step();
  EXPECT_EQ(heartbeats, 2);
}

TEST_F(BackendClientTest, ReplyLatencyIsCountedInFrames) {
  SignIn();
  LocalBackend::Instance().SetReplyLatencyFrames(3);
  bool done = false;
  client_->Heartbeat([&](const std::string&) { done = true; }, nullptr);
  // With a latency of 3 the reply is still missing after three steps and arrives on the fourth:
  // one step sends the request, then three frames pass. A latency of N therefore takes N + 1
  // steps.
  h_.Step(3);
  EXPECT_FALSE(done);
  h_.Step();
  EXPECT_TRUE(done);
}

TEST_F(BackendClientTest, TheDeviceIdsLiveInTheStoredPreferences) {
  EXPECT_EQ(client_->GetStoredProfileId(), "");
  SignIn();
  const std::string profile = client_->GetStoredProfileId();
  const std::string device = client_->GetStoredAnonymousId();
  EXPECT_FALSE(profile.empty());
  EXPECT_FALSE(device.empty());
  EXPECT_EQ(engine::PlayerPrefs::GetString("bc.profileId"), profile);
  EXPECT_EQ(engine::PlayerPrefs::GetString("bc.anonymousId"), device);
  EXPECT_EQ(engine::PlayerPrefs::GetString("bc.authType"), "Anonymous");
  EXPECT_TRUE(client_->IsAuthenticated());

  // The preferences are saved before the relaunch, so the ids the new run finds come from storage
  // and not from memory.
  engine::PlayerPrefs::Save();
  h_.Relaunch();
  Start();
  EXPECT_FALSE(client_->IsAuthenticated());  // the session does not outlive the process
  SignIn();
  // Equal ids show that the second sign-in used the stored ones; a newly made device id would have
  // led to a new profile.
  EXPECT_EQ(client_->GetStoredProfileId(), profile);
  EXPECT_EQ(client_->GetStoredAnonymousId(), device);
}

TEST_F(BackendClientTest, NetworkDownFailsEveryRequestWithoutReachingTheService) {
  SignIn();
  auto& backend = LocalBackend::Instance();
  // The latency is set as well, to show that a network failure arrives through the same delay as a
  // normal reply.
  backend.SetNetworkDown(true);
  backend.SetReplyLatencyFrames(2);
  // Both start at 0, so a code of 0 later means that the failure callback has not run yet.
  int status = 0, code = 0;
  std::string error;
  client_->SendRequest("updateUserName", {{"playerName", "Offline Park"}}, nullptr,
                       [&](int s, int c, const std::string& e) {
                         status = s;
                         code = c;
                         error = e;
                       });
  h_.Step(2);
  EXPECT_EQ(code, 0);  // not yet: it fails after the latency
  h_.Step();
  EXPECT_EQ(status, 900);
  EXPECT_EQ(code, codes::kNetworkError);
  // The error text is itself a JSON document that repeats the reason code, so callers can read
  // either one.
  EXPECT_EQ(services::backend::SafeJson::Parse(error)->at("reason_code"), codes::kNetworkError);
  // The request is logged even though the service never saw it, with an outcome of its own.
  EXPECT_EQ(backend.requestLog().entries().back().outcome, "network down");

  // Back online, the profile is read to prove that the rename was dropped: the name is still
  // empty, not "Offline Park". The latency is still 2, hence three steps.
  backend.SetNetworkDown(false);
  std::string names;
  client_->SendRequest(
      "getSummaryDataForProfileId", {{"profileId", client_->GetStoredProfileId()}},
      [&](const std::string& reply) { names = reply; }, nullptr);
  h_.Step(3);
  EXPECT_NE(names.find("\"playerName\":\"\""), std::string::npos) << names;
}

TEST_F(BackendClientTest, ForcedFailuresAndCannedRepliesStandInForTheService) {
  SignIn();
  auto& backend = LocalBackend::Instance();
  // The last argument limits how often the failure applies: with 1, the first getAttributes fails
  // and the second reaches the service.
  backend.FailOperation("getAttributes", 12345, "Forced failure", 1);
  // This names a script, not an operation. The runScript request below is caught by its
  // scriptName.
  backend.FailOperation("trxConsumeVC", 777);
  // The canned reply is used up by one heartbeat; the next one gets the service's own body. The
  // empty body reaches the callback unchanged, as "ok:".
  backend.SetCannedReply("heartbeat", {200, 0, ""});
  std::vector<std::string> seen;
  auto ok = [&](const std::string& reply) { seen.push_back("ok:" + reply); };
  auto failed = [&](int, int code, const std::string&) { seen.push_back("failed:" + std::to_string(code)); };
  client_->SendRequest("getAttributes", {}, ok, failed);
  client_->SendRequest("getAttributes", {}, ok, failed);
  client_->SendRequest("runScript", {{"scriptName", "trxConsumeVC"}}, ok, failed);
  client_->Heartbeat(ok, failed);
  client_->Heartbeat(ok, failed);
  h_.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"failed:12345", "ok:{\"data\":{\"attributes\":{}},\"status\":200}",
                                            "failed:777", "ok:", "ok:{\"data\":null,\"status\":200}"}));
  std::vector<std::string> outcomes;
  for (const auto& e : backend.requestLog().entries()) outcomes.push_back(e.outcome);
  // Six outcomes for five requests, because the sign-in comes first in the log.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"ok", "forced", "ok", "forced", "canned", "ok"}));
}

TEST_F(BackendClientTest, PasswordsAreRedactedInTheRequestLog) {
  SignIn();
  engine::Json params = {{"email", "ann@example.com"}, {"password", "hunter22"}};
  client_->SendRequest("attachEmailIdentity", params, nullptr, nullptr);
  client_->AuthenticateEmailPassword("ann@example.com", "hunter22", false, nullptr, nullptr);
  h_.Step();
  const auto& log = LocalBackend::Instance().requestLog();
  // Also protects the access to entries()[2] further down.
  ASSERT_EQ(log.Operations(),
            (std::vector<std::string>{"authenticateAnonymous", "attachEmailIdentity", "authenticateEmailPassword"}));
  for (const auto& entry : log.entries()) {
    // The whole request is searched as text, so the password would be found under any key, not
    // only under "password".
    EXPECT_EQ(entry.request.dump().find("hunter22"), std::string::npos);
    // The anonymous sign-in carries no password, and a const JSON object must not be indexed by a
    // missing key.
    if (entry.request.contains("password")) {
      EXPECT_EQ(entry.request["password"], "<redacted>");
    }
  }
  // The e-mail sign-in succeeded, so the service got the real password in both requests; the
  // redaction touches the logged copy only.
  EXPECT_EQ(log.entries()[2].outcome, "ok");
  EXPECT_FALSE(h_.log().Contains("hunter22"));
}

TEST_F(BackendClientTest, TheConfigurationIsNeverLogged) {
  engine::Json config = {
      {"backend", {{"client", {{"appId", "app-4711"}, {"secret", "s3cr3t-value"}, {"server", "https://x"}}}}}};
  services::ServicesConfig::Install(config);
  // Start has already initialized the client once. It runs again after Install, so that
  // initializing and signing in both happen with these values in place.
  client_->Initialize();
  SignIn();
  EXPECT_FALSE(h_.log().Contains("s3cr3t-value"));
  EXPECT_FALSE(h_.log().Contains("app-4711"));
}

TEST_F(BackendClientTest, RepliesForADestroyedClientGoNowhere) {
  SignIn();
  LocalBackend::Instance().SetReplyLatencyFrames(2);
  bool called = false;
  // Success and failure set the same flag, so a reply of either kind after the destruction fails
  // the test.
  client_->Heartbeat([&](const std::string&) { called = true; }, [&](int, int, const std::string&) { called = true; });
  h_.Step();  // sent, on its way
  engine::Destroy(client_->gameObject());
  // Three steps go past the latency of 2, so the reply has had time to arrive. The Ref tests false
  // once its object is gone.
  h_.Step(3);
  EXPECT_FALSE(client_);
  EXPECT_FALSE(called);
}

TEST_F(BackendClientTest, ARefusedSignInKeepsTheEarlierSession) {
  SignIn();
  const std::string profile = client_->GetStoredProfileId();
  bool failed = false;
  // forceCreate is false, so the unknown address is refused instead of getting a new profile.
  client_->AuthenticateEmailPassword("nobody@example.com", "secret1", false, nullptr,
                                     [&](int, int, const std::string&) { failed = true; });
  h_.Step();
  EXPECT_TRUE(failed);
  EXPECT_TRUE(client_->IsAuthenticated());
  EXPECT_EQ(client_->GetStoredProfileId(), profile);
  bool beat = false;
  // IsAuthenticated shows only the client's view; a heartbeat that succeeds shows that the service
  // still accepts the earlier session.
  client_->Heartbeat([&](const std::string&) { beat = true; }, nullptr);
  h_.Step();
  EXPECT_TRUE(beat);
}

}  // namespace
}  // namespace kivra::test
