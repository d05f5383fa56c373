// The online settings download step: the request, the callback with the whole text, the give-up
// after 5 s of real time, the size limit and the URL rules.

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/web/WebFake.h"
#include "framework/core/ZTRuntime.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"
#include "framework/testkit/ResourceOverlay.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Zentor::Settings;
using Zentor::ZtApi;

// Runs the download step as a coroutine on a host object, with a fake web transport in place of
// the network, and looks at its effects: the requests made, the shared settings map, the warnings
// and the texts handed to the subscriber. The address comes from the build profile in a resource
// overlay, which tests rewrite before running the step. Run() also measures real time, since the
// give-up limit and the polling depend on it. A relaunch must be followed by another SetUp()
// before the next Run().
constexpr const char* kRoute = "asset:///online/settings.xml*";
constexpr const char* kTimeout = "[zen-tor] timeout on online settings!";
constexpr const char* kNotAvailable = "[zen-tor] online settings not available or time-out on request!";
constexpr const char* kInvalid = "[zen-tor] online settings file was invalid!";
constexpr const char* kFile =
    R"(<settings><properties><prop name="zt_ads_priority" value="poki;max"/></properties></settings>)";

EngineHarness::Options WithOverlay(const ResourceOverlay& overlay) {
  EngineHarness::Options o;
  o.overlays = {overlay.dir()};
  return o;
}

class OnlineSettingsDownloadTest : public ::testing::Test {
 protected:
  // The harness takes the overlay's directory while it is being built, so overlay has to be
  // declared before h.
  OnlineSettingsDownloadTest() : h(WithOverlay(overlay)) {}

  // Provides the host object, the fake transport and the subscription. Some tests call it again
  // after a relaunch to get these back for the new launch.
  void SetUp() override {
    ASSERT_TRUE(
        h.LoadSceneJson(R"({"objects": [{"name": "host", "components": [{"type": "ZTRuntime"}]}]})", "download"));
    web = &engine::WebFake::Install();
    ZtApi::OnSettingsFileLoaded().Subscribe([this](const std::string& text) { loaded.push_back(text); });
  }

  // Runs the step to its end; the real seconds it took.
  double Run(double maxSeconds = 30) {
    // Looked up on every run, because a relaunch replaces the object and a kept pointer would
    // dangle.
    auto* host = h.Find("host")->GetComponent<Zentor::Internal::ZTRuntime>();
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    engine::Coroutine step = host->StartCoroutine(ZtApi::GetOnlineSettings());
    // The limit is in frames at 60 a second, so the default 30 seconds allow 1800 frames. A step
    // that hangs fails here instead of blocking the suite.
    EXPECT_TRUE(h.StepUntil([&] { return !step.running(); }, static_cast<int>(maxSeconds * 60)));
    return engine::Time::realtimeSinceStartupAsDouble() - start;
  }

  // Changes the profile in the overlay, so it must be called before the Run() that should use the
  // address.
  void Url(const std::string& url) { overlay.WriteProfile("Kivra_GooglePlay", {{"onlineSettingsURL", url}}); }

  ResourceOverlay overlay;
  EngineHarness h;
  engine::WebFake* web = nullptr;
  std::vector<std::string> loaded;
};

TEST_F(OnlineSettingsDownloadTest, ReadsThePropertiesAndHandsOnTheWholeText) {
  web->Route(kRoute).Body(kFile);
  Run();
  ASSERT_EQ(web->Requests().size(), 1u);
  const std::string url = web->Requests()[0].url;
  std::smatch m;
  // The placeholder becomes a plain decimal number. The bound below is one less than the largest
  // 32-bit signed integer.
  ASSERT_TRUE(std::regex_match(url, m, std::regex(R"(asset:///online/settings\.xml\?rnd=([0-9]+))"))) << url;
  EXPECT_LE(std::stoll(m[1]), 2147483646LL);
  EXPECT_EQ(Settings::onlineSettings().at("zt_ads_priority"), "poki;max");
  EXPECT_EQ(loaded, std::vector<std::string>{kFile});
  EXPECT_FALSE(h.log().Contains(engine::LogLevel::Warning, ""));
}

TEST_F(OnlineSettingsDownloadTest, EveryRandomTokenIsReplaced) {
  Url("asset:///online/settings.xml?a=@@rnd@@&b=@@rnd@@");
  web->Route(kRoute).Body(kFile);
  Run();
  ASSERT_EQ(web->Requests().size(), 1u);
  // The back-reference \1 requires the second number to equal the first: one random number is
  // drawn per request and put in every place.
  EXPECT_TRUE(std::regex_match(web->Requests()[0].url, std::regex(R"(.*\?a=([0-9]+)&b=\1)"))) << web->Requests()[0].url;
}

// Subscribers receive the downloaded text whether or not it could be read as settings, so they
// must check it themselves.
TEST_F(OnlineSettingsDownloadTest, InvalidTextIsReportedButStillHandedOn) {
  web->Route(kRoute).Body("<html>maintenance</html>");
  Run();
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, kInvalid));
  EXPECT_TRUE(Settings::onlineSettings().empty());
  EXPECT_EQ(loaded, std::vector<std::string>{"<html>maintenance</html>"});
}

TEST_F(OnlineSettingsDownloadTest, FailedRequestsGiveNoTextAndNoCallback) {
  struct Case {
    const char* name;
    std::function<void(engine::WebFakeRoute&)> script;
  };
  // The 503 row carries a perfectly readable file, which shows that the status alone is enough to
  // discard a body.
  const Case cases[] = {
      {"connection error", [](engine::WebFakeRoute& r) { r.Fail("Could not resolve host"); }},
      {"server error", [](engine::WebFakeRoute& r) { r.Status(503).Body(kFile); }},
      {"empty answer", [](engine::WebFakeRoute& r) { r.Body(""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Routes, log and received texts are cleared for each row, so that a result of the previous
    // one cannot pass for this one's.
    web->Clear();
    h.log().Clear();
    loaded.clear();
    c.script(web->Route(kRoute));
    Run();
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, kNotAvailable));
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(Settings::onlineSettings().empty());
  }
}

TEST_F(OnlineSettingsDownloadTest, GivesUpFiveSecondsAfterTheRequestStarted) {
  web->Route(kRoute).Never();
  const double took = Run();
  // The tolerance of 0.05 seconds is three frames at 60 a second.
  EXPECT_NEAR(took, 5.0, 0.05);
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, kTimeout));
  // Giving up logs two warnings: the timeout itself, then the general one that also covers failed
  // requests.
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, kNotAvailable));
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(web->activeRequests(), 0u);  // abandoned
}

TEST_F(OnlineSettingsDownloadTest, GivesUpInRealTimeEvenWhileGameTimeStands) {
  web->Route(kRoute).Never();
  engine::Time::SetTimeScale(0.0f);
  EXPECT_NEAR(Run(), 5.0, 0.05);
  EXPECT_TRUE(h.log().Contains(kTimeout));
}

TEST_F(OnlineSettingsDownloadTest, SlowAnswerIsTakenAtTheNextPoll) {
  web->Route(kRoute).Body(kFile).DelayFrames(150);  // 2.5 s
  const double took = Run();
  EXPECT_NEAR(took, 3.0, 0.05);  // polled once a second
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_FALSE(h.log().Contains(kTimeout));
}

TEST_F(OnlineSettingsDownloadTest, AnswerLargerThanOneMebibyteCountsAsInvalid) {
  std::string big = "<settings><properties>";
  // Stops at the first size above 1048576 bytes. The document is well formed, so only its size can
  // make it count as invalid; and unlike other invalid text, it is not handed on.
  while (big.size() <= std::size_t{1024} * 1024)
    big += R"(<prop name="pad" value="0123456789abcdef0123456789abcdef"/>)";
  big += "</properties></settings>";
  web->Route(kRoute).Body(big);
  Run();
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, kInvalid));
  EXPECT_TRUE(loaded.empty());
  EXPECT_TRUE(Settings::onlineSettings().empty());
}

TEST_F(OnlineSettingsDownloadTest, StepIsSkippedQuietlyWhenTheProfileDoesNotAskForIt) {
  struct Case {
    const char* name;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"switched off",
       [this] {
         overlay.WriteProfile("Kivra_GooglePlay", {{"onlineSettings", false}});
       }},
      {"no URL", [this] { Url(""); }},
      {"no profile",
       [this] {
         overlay.WriteCoreSettings({{"currentBuildProfile", nullptr}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.Relaunch();
    // Written between the relaunch and SetUp(), so the new launch starts with the changed files.
    c.write();
    SetUp();
    web->Route(kRoute).Body(kFile);
    loaded.clear();
    h.log().Clear();
    // Two frames at most, about 0.033 seconds: the step ends without reaching its first one-second
    // poll.
    EXPECT_LE(Run(), 2.0 / 60.0);
    EXPECT_TRUE(web->Requests().empty());
    EXPECT_TRUE(loaded.empty());
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(h.log().Messages().empty()) << h.log().Messages().front();
  }
}

TEST_F(OnlineSettingsDownloadTest, OnlySafeAddressesAreFetched) {
  // Plain http is accepted for this machine alone, by number or by name; other hosts need https.
  // The file and asset schemes pass, while ftp and an address without a scheme do not.
  const std::pair<const char*, bool> cases[] = {
      {"https://cdn.example.com/settings.xml?rnd=@@rnd@@", true},
      {"file:///opt/kivra/settings.xml", true},
      {"asset:///online/settings.xml", true},
      {"http://127.0.0.1:8080/settings.xml", true},
      {"http://localhost/settings.xml", true},
      {"http://cdn.example.com/settings.xml", false},
      {"ftp://cdn.example.com/settings.xml", false},
      {"settings.xml", false},
  };
  for (const auto& [url, allowed] : cases) {
    SCOPED_TRACE(url);
    h.Relaunch();
    Url(url);
    SetUp();
    // Answers any address, so a count of 0 means that the request was refused and not that no
    // route matched.
    web->Route("*").Body(kFile);
    h.log().Clear();
    Run();
    EXPECT_EQ(web->Requests().size(), allowed ? 1u : 0u);
    EXPECT_EQ(h.log().Contains(engine::LogLevel::Error, "online settings URL refused"), !allowed);
  }
}

}  // namespace
}  // namespace kivra::test
