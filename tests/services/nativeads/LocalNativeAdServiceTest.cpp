// The native-ad service's stand-in and its client component: scripted fills, failures and
// delays, answers on the main thread and never inside the request, none for a client gone.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "services/nativeads/LocalNativeAdService.h"
#include "services/nativeads/NativeAdClient.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::LocalNativeAdService;
using services::NativeAdClient;
using services::NativeAdModel;

// Gives each test an engine with an empty scene to hold the client's object. The two callbacks
// turn answers into lines of one list, "ad " with the title or "failed " with the reason, so a
// single comparison checks which callback ran, how often and with what.
class LocalNativeAdServiceTest : public ::testing::Test {
 protected:
  LocalNativeAdServiceTest() { h.LoadSceneJson(R"({"objects": []})"); }

  NativeAdClient* Client() { return engine::GameObject::Create("[client]")->AddComponent<NativeAdClient>(); }

  EngineHarness h;
  std::vector<std::string> answers;
  NativeAdClient::Succeeded onAd = [this](const NativeAdModel& ad) { answers.push_back("ad " + ad.title); };
  NativeAdClient::Failed onFail = [this](const std::string& why) { answers.push_back("failed " + why); };
};

TEST_F(LocalNativeAdServiceTest, ByDefaultNothingFills) {
  NativeAdClient* client = Client();
  client->SetParameter("apptoken", "t");
  client->Request(onAd, onFail);
  // Nothing may arrive inside Request itself, even for a failure known at once; the answer comes
  // while frames are stepped.
  EXPECT_TRUE(answers.empty());
  h.StepSeconds(0.25);
  EXPECT_EQ(answers, std::vector<std::string>{"failed No fill"});
  ASSERT_EQ(LocalNativeAdService::Current().requests().size(), 1u);
  // Parameters set on the client travel with the request, and the service keeps them for tests to
  // look at.
  EXPECT_EQ(LocalNativeAdService::Current().requests()[0].at("apptoken"), "t");
}

TEST_F(LocalNativeAdServiceTest, TheServicesFileScriptsTheAnswer) {
  auto& service = LocalNativeAdService::Current();
  service.Configure(engine::Json::parse(R"({"fills": true, "delay": 1.5,
      "ad": {"title": "Sky", "banner": "https://cdn.example/b.png", "click": "https://example.com/c",
             "appId": "com.example.sky", "impressionBeacons": ["https://b.example/i"],
             "clickBeacons": ["https://b.example/c1", "https://b.example/c2"]}})"));
  // Stays empty until the success callback fills it, so an empty title means that no ad has come
  // yet.
  NativeAdModel got;
  NativeAdClient* client = Client();
  client->Request([&](const NativeAdModel& ad) { got = ad; }, onFail);
  // The two steps stand on either side of the scripted delay: 1.4 s is short of 1.5 s, and 1.6 s
  // in total is past it.
  h.StepSeconds(1.4);
  EXPECT_EQ(got.title, "");
  h.StepSeconds(0.2);
  EXPECT_EQ(got.title, "Sky");
  EXPECT_EQ(got.bannerUrl, "https://cdn.example/b.png");
  EXPECT_EQ(got.clickUrl, "https://example.com/c");
  EXPECT_EQ(got.appId, "com.example.sky");
  EXPECT_EQ(got.impressionBeacons, std::vector<std::string>{"https://b.example/i"});
  EXPECT_EQ(got.clickBeacons.size(), 2u);
  EXPECT_EQ(client->requestCount(), 1);
}

TEST_F(LocalNativeAdServiceTest, BadValuesAreWarnedAboutAndKeepTheDefaults) {
  auto& service = LocalNativeAdService::Current();
  // Three values of the wrong kind or range: each gets its own warning, and the request that
  // follows behaves as if nothing had been configured.
  service.Configure(engine::Json::parse(R"({"fills": "yes", "delay": -1, "ad": {"clickBeacons": "x"}})"));
  EXPECT_TRUE(h.log().Contains("'fills' must be true or false"));
  EXPECT_TRUE(h.log().Contains("'delay' must be a number of seconds, 0 or more"));
  EXPECT_TRUE(h.log().Contains("'clickBeacons' must be a list of addresses"));
  Client()->Request(onAd, onFail);
  h.StepSeconds(0.25);
  EXPECT_EQ(answers, std::vector<std::string>{"failed No fill"});
}

TEST_F(LocalNativeAdServiceTest, AnAnswerSlowerThanTheTimeoutIsAFailure) {
  auto& service = LocalNativeAdService::Current();
  service.SetFills(true);
  service.SetDelay(30);
  NativeAdClient* client = Client();
  client->SetTimeout(10);
  client->Request(onAd, onFail);
  // The client's timeout of 10 s runs out before the service's delay of 30 s: silence at 9.9 s,
  // the failure by 10.1 s.
  h.StepSeconds(9.9);
  EXPECT_TRUE(answers.empty());
  h.StepSeconds(0.2);
  EXPECT_EQ(answers, std::vector<std::string>{"failed Request timeout"});
  // This passes the moment the service would have answered. The late ad must be dropped, since the
  // request has already ended with its one answer.
  h.StepSeconds(30);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(LocalNativeAdServiceTest, AClientGoneBeforeTheAnswerHearsNothing) {
  LocalNativeAdService::Current().SetFills(true);
  NativeAdClient* client = Client();
  client->Request(onAd, onFail);
  engine::Destroy(client->gameObject());
  // A living client hears back within 0.25 s by default, as the first test shows, so a silent
  // second means the answer was dropped.
  h.StepSeconds(1);
  EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace kivra::test
