// The ad-mediation stand-in: initialisation with its configuration, readiness over loads and
// shows, the scripted timeline of a show's events, the thread the events arrive on, its
// services-file section and the record of calls.

#include <gtest/gtest.h>

#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "services/ServicesConfig.h"
#include "services/admediation/LocalAdMediation.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::AdKind;
using services::LocalAdMediation;

// Drives LocalAdMediation from a test engine's clock and compares the events it raises with lines
// of text. A fixture test calls the service, steps the harness and reads what EventLog gathered,
// so a single comparison checks order, content and count. Initialise has to run before LoadReady,
// since a load before initialisation fails, and both clear the log at their end so that a test
// sees just the events it caused itself. Scripts are queued before the load or show they belong
// to. The two tests of configuration and defaults use a harness of their own and raise no events.
constexpr const char* kUnit = "unit-1";

// Every event of the service as a line of text, with the thread it came on.
class EventLog {
 public:
  // The handlers capture this, so the log has to stay at one address for as long as events are
  // raised. The mutex member already rules out copying and moving it.
  explicit EventLog(services::AdMediation& network) {
    network.sdkInitialized().Subscribe([this](const services::SdkConfiguration& c) {
      Add(std::string("initialised ") + services::ConsentFlowUserGeographyName(c.consentFlowUserGeography));
    });
    Attach(network.interstitial(), "interstitial");
    Attach(network.rewarded(), "rewarded");
  }

  std::vector<std::string> lines() const {
    // Events may be added from the service's event thread while a test reads, so readers lock as
    // well and hand out a copy, not a reference into the guarded vector.
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<std::thread::id> threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    threads_.clear();
  }

 private:
  // The [=] captures copy kind and info into each handler. That matters because kind refers to a
  // temporary string that is gone once the constructor's call returns.
  void Attach(services::AdUnitEvents& e, const std::string& kind) {
    auto info = [](const services::AdInfo& i) {
      std::ostringstream out;
      // A stream prints the revenue in its shortest usual form, 0.0123 or 0, where std::to_string
      // would give 0.012300 and 0.000000. The expected lines rely on this.
      out << i.adUnitIdentifier << " " << i.networkName << " " << i.revenue;
      return out.str();
    };
    e.loaded.Subscribe([=, this](const std::string&, const services::AdInfo& i) { Add(kind + " loaded " + info(i)); });
    e.loadFailed.Subscribe([=, this](const std::string& u, const services::ErrorInfo& x) {
      Add(kind + " load failed " + u + " " + std::to_string(x.code));
    });
    e.displayed.Subscribe(
        [=, this](const std::string&, const services::AdInfo& i) { Add(kind + " displayed " + info(i)); });
    e.displayFailed.Subscribe([=, this](const std::string& u, const services::ErrorInfo& x, const services::AdInfo&) {
      Add(kind + " display failed " + u + " " + std::to_string(x.code));
    });
    e.hidden.Subscribe([=, this](const std::string& u, const services::AdInfo&) { Add(kind + " hidden " + u); });
    e.clicked.Subscribe([=, this](const std::string& u, const services::AdInfo&) { Add(kind + " clicked " + u); });
    e.receivedReward.Subscribe([=, this](const std::string&, const services::AdReward& r, const services::AdInfo&) {
      Add(kind + " reward " + r.label + " " + std::to_string(r.amount));
    });
    e.revenuePaid.Subscribe(
        [=, this](const std::string&, const services::AdInfo& i) { Add(kind + " revenue " + info(i)); });
  }
  void Add(std::string line) {
    // Line and thread id go in under one lock, so threads_[i] is the thread that raised lines_[i].
    // The id is right because Add runs inside the handler, on the raising thread.
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    threads_.push_back(std::this_thread::get_id());
  }

  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::thread::id> threads_;
};

class LocalAdMediationTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so the harness exists before Current() is
  // asked for the service and before the log subscribes to it.
  LocalAdMediationTest() : network(LocalAdMediation::Current()), log(network) {}

  // Initialises the service and steps until it reports its configuration.
  void Initialise() {
    // With no delay the single step below is enough for the service to report.
    network.SetInitDelay(0);
    network.SetSdkKey("key");
    network.InitializeSdk();
    h.Step();
    // A failed ASSERT leaves just this helper; the calling test goes on, so later failures in the
    // same test may follow from this one.
    ASSERT_TRUE(network.IsInitialized());
    // Drops the "initialised" line, which would otherwise head every later comparison.
    log.Clear();
  }
  // Loads an ad of the kind and steps until it is ready.
  void LoadReady(AdKind kind) {
    // Queued before the load call that is to use it. The load reports no revenue, which is why
    // loaded lines end in 0.
    network.QueueLoad(kind, {.fills = true, .delay = 0.1, .network = "NetA"});
    if (kind == AdKind::Interstitial)
      network.LoadInterstitial(kUnit);
    else
      network.LoadRewardedAd(kUnit);
    // Each poll is itself a recorded call, so a test that compares the whole of calls() cannot use
    // this helper.
    ASSERT_TRUE(h.StepUntil(
        [&] {
          return kind == AdKind::Interstitial ? network.IsInterstitialReady(kUnit) : network.IsRewardedAdReady(kUnit);
        },
        60));
    log.Clear();
  }
  double Now() { return h.engine().time().realtimeSinceStartup; }

  EngineHarness h;
  LocalAdMediation& network;
  EventLog log;
};

TEST_F(LocalAdMediationTest, InitialisesAfterItsDelayWithTheConfiguredGeography) {
  network.Configure(engine::Json::parse(R"({"initDelay": 0.5, "consentGeography": "GDPR"})"));
  network.SetSdkKey("key");
  network.InitializeSdk();
  EXPECT_FALSE(network.IsInitialized());
  EXPECT_FALSE(network.GetSdkConfiguration().has_value());
  // The two steps lie on either side of the 0.5 s delay: nothing at 0.45 s, the event by 0.55 s.
  h.StepSeconds(0.45);
  EXPECT_TRUE(log.lines().empty());
  h.StepSeconds(0.1);
  EXPECT_TRUE(network.IsInitialized());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"initialised GDPR"});
  ASSERT_TRUE(network.GetSdkConfiguration().has_value());
  EXPECT_EQ(network.GetSdkConfiguration()->consentFlowUserGeography, services::ConsentFlowUserGeography::Gdpr);
  EXPECT_EQ(network.sdkKey(), "key");

  // A second initialisation changes nothing.
  network.InitializeSdk();
  // A second run would have reported again after 0.5 s, so one second is enough to show that it
  // does not.
  h.StepSeconds(1);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(LocalAdMediationTest, NeverInitialisesWithoutAKeyOrWhenScriptedNotTo) {
  engine::LogCapture capture;
  network.SetInitDelay(0);
  network.InitializeSdk();
  h.StepSeconds(1);
  EXPECT_FALSE(network.IsInitialized());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "without an SDK key"));

  // The key is set now, so the script alone keeps this second attempt from finishing.
  network.SetSdkKey("key");
  network.SetInitializes(false);
  network.InitializeSdk();
  h.StepSeconds(60);
  EXPECT_FALSE(network.IsInitialized());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LocalAdMediationTest, AnAdIsReadyOnlyBetweenItsLoadAndItsShow) {
  Initialise();
  EXPECT_FALSE(network.IsInterstitialReady(kUnit));
  network.QueueLoad(AdKind::Interstitial, {.fills = true, .delay = 1.0, .network = "NetA"});
  network.LoadInterstitial(kUnit);
  network.LoadInterstitial(kUnit);  // one load at a time
  // 0.9 s is short of the scripted 1.0 s and the further 0.2 s passes it, so the ad becomes ready
  // neither early nor late.
  h.StepSeconds(0.9);
  EXPECT_FALSE(network.IsInterstitialReady(kUnit));
  h.StepSeconds(0.2);
  EXPECT_TRUE(network.IsInterstitialReady(kUnit));
  EXPECT_FALSE(network.IsRewardedAdReady(kUnit));  // the kinds are apart
  // One line for two load calls: the second call raised no event of its own by this time.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"interstitial loaded unit-1 NetA 0"});

  network.ShowInterstitial(kUnit);
  EXPECT_FALSE(network.IsInterstitialReady(kUnit));  // used up at once
  // Drops whatever the first show raised, so that the next comparison holds the refused show
  // alone. No step runs between that show and the check, so its failure is raised inside the call.
  log.Clear();
  network.ShowInterstitial(kUnit);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"interstitial display failed unit-1 -24"});
}

TEST_F(LocalAdMediationTest, LoadsFailWithoutFillOrBeforeInitialisation) {
  // Called before Initialise on purpose. The failure arrives as an event within two steps, and
  // Initialise then clears it from the log.
  network.LoadRewardedAd(kUnit);
  h.Step(2);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"rewarded load failed unit-1 -5601"});

  Initialise();
  network.QueueLoad(AdKind::Rewarded, {.fills = false, .delay = 0.5});
  network.LoadRewardedAd(kUnit);
  h.StepSeconds(0.6);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"rewarded load failed unit-1 204"});
  EXPECT_FALSE(network.IsRewardedAdReady(kUnit));
}

TEST_F(LocalAdMediationTest, AShowRaisesItsEventsOnTheScriptedTimeline) {
  Initialise();
  LoadReady(AdKind::Interstitial);
  // The show script names a network of its own, so the lines say NetB although the ad was loaded
  // from NetA. A show script without a network reports the one from the load, as the reward tests
  // expect.
  network.QueueShow(AdKind::Interstitial,
                    {.displayedDelay = 0, .hiddenAfter = 2.0, .clicks = true, .revenue = 0.0123, .network = "NetB"});
  network.ShowInterstitial(kUnit);
  // A displayed delay of 0 raises inside the call.
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"interstitial displayed unit-1 NetB 0.0123",
                                      "interstitial revenue unit-1 NetB 0.0123", "interstitial clicked unit-1"}));
  // The close is due at 2.0 s: still three lines at 1.9 s, the fourth by 2.1 s.
  h.StepSeconds(1.9);
  EXPECT_EQ(log.lines().size(), 3u);
  h.StepSeconds(0.2);
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[3], "interstitial hidden unit-1");
}

TEST_F(LocalAdMediationTest, ADisplayFailureComesAfterItsDelayAndNothingElse) {
  Initialise();
  LoadReady(AdKind::Interstitial);
  network.QueueShow(AdKind::Interstitial, {.displays = false, .displayedDelay = 0.5});
  network.ShowInterstitial(kUnit);
  EXPECT_TRUE(log.lines().empty());
  // Ten times the scripted delay, which gives a wrongly raised display or close time to show up.
  h.StepSeconds(5);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"interstitial display failed unit-1 -23"});
}

// One order of reward and close. Both times are in seconds on the same scale, and rewardFirst is
// the order expected from them; at equal times, such as 2.0 and 2.0, the reward goes first.
struct RewardOrderCase {
  // Becomes the suffix of the test's name, so it must be unique among the cases and hold just
  // letters, digits or underscores.
  const char* name;
  double rewardAfter;
  double hiddenAfter;
  bool rewardFirst;
};

class RewardOrderTest : public LocalAdMediationTest, public ::testing::WithParamInterface<RewardOrderCase> {};

TEST_P(RewardOrderTest, TheRewardComesBeforeOrAfterHiddenAsScripted) {
  const RewardOrderCase& c = GetParam();
  Initialise();
  LoadReady(AdKind::Rewarded);
  network.QueueShow(AdKind::Rewarded, {.displayedDelay = 0.1,
                                       .hiddenAfter = c.hiddenAfter,
                                       .reward = services::AdReward{"coins", 7},
                                       .rewardAfter = c.rewardAfter});
  network.ShowRewardedAd(kUnit);
  // The latest scripted event is due a little after 3 s, so 5 s covers all three cases.
  h.StepSeconds(5);
  const std::string reward = "rewarded reward coins 7", hidden = "rewarded hidden unit-1";
  const std::vector<std::string> tail =
      c.rewardFirst ? std::vector<std::string>{reward, hidden} : std::vector<std::string>{hidden, reward};
  // Kept in one variable because lines() returns a new copy at each call; begin() and end() from
  // two calls would belong to different vectors.
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "rewarded displayed unit-1 NetA 0.01");
  // Skips the first two lines, displayed and revenue, which come before both the reward and the
  // close in all cases.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), tail);
}

INSTANTIATE_TEST_SUITE_P(Orders, RewardOrderTest,
                         ::testing::Values(RewardOrderCase{"Before", 1.0, 2.0, true},
                                           RewardOrderCase{"SameTime", 2.0, 2.0, true},
                                           RewardOrderCase{"After", 3.0, 2.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAdMediationTest, AnAdWithoutACloseTimeWaitsForHide) {
  Initialise();
  LoadReady(AdKind::Interstitial);
  EXPECT_FALSE(network.Hide(AdKind::Interstitial));  // nothing on screen
  // An empty hiddenAfter means that no close is scheduled; the ad then stays on screen however
  // long the clock runs.
  network.QueueShow(AdKind::Interstitial, {.displayedDelay = 0.2, .hiddenAfter = std::nullopt});
  network.ShowInterstitial(kUnit);
  EXPECT_FALSE(network.Hide(AdKind::Interstitial));  // not on screen yet
  h.StepSeconds(60);
  EXPECT_EQ(log.lines().size(), 2u);  // displayed, revenue
  // Hide raises the hidden event before it returns, as no step runs before the next check. It
  // returns true just while an ad is on screen.
  EXPECT_TRUE(network.Hide(AdKind::Interstitial));
  EXPECT_EQ(log.lines().back(), "interstitial hidden unit-1");
  EXPECT_FALSE(network.Hide(AdKind::Interstitial));
}

TEST_F(LocalAdMediationTest, BackgroundEventsComeOnAnotherThreadInOrder) {
  Initialise();
  // Switched after Initialise, so the initialisation event is still raised on the main thread. The
  // count at the end of the test depends on this order.
  network.SetEventThread(LocalAdMediation::EventThread::Background);
  LoadReady(AdKind::Rewarded);
  network.QueueShow(
      AdKind::Rewarded,
      {.displayedDelay = 0, .hiddenAfter = 1.0, .reward = services::AdReward{"gems", 3}, .rewardAfter = 0.5});
  network.ShowRewardedAd(kUnit);  // raised inside the call, on the event thread, joined
  h.StepSeconds(2);
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"rewarded displayed unit-1 NetA 0.01", "rewarded revenue unit-1 NetA 0.01",
                                      "rewarded reward gems 3", "rewarded hidden unit-1"}));
  for (const auto& id : log.threads()) EXPECT_NE(id, std::this_thread::get_id());
  // Clearing the log does not touch the service's counters, so the load event counts as well: one
  // initialisation, one load and the four lines above make 5 of 6 off the main thread.
  EXPECT_EQ(network.eventsRaisedOffMainThread(), network.eventsRaised() - 1);  // all but the initialisation
}

TEST_F(LocalAdMediationTest, AFreeRunningEventThreadIsJoinedByTheTest) {
  Initialise();
  network.SetEventThread(LocalAdMediation::EventThread::Background);
  // Without the join a frame may end before the event thread has delivered its event.
  network.SetJoinInFrame(false);
  network.QueueLoad(AdKind::Interstitial, {.fills = true, .delay = 0.1, .network = "NetA"});
  network.LoadInterstitial(kUnit);
  ASSERT_TRUE(h.StepUntil(
      [&] {
        // The wait comes before the log is read; otherwise the check could miss an event that is
        // still on its way, and the result would depend on thread timing.
        network.WaitForEvents();
        return !log.lines().empty();
      },
      60));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"interstitial loaded unit-1 NetA 0"});
  EXPECT_NE(log.threads()[0], std::this_thread::get_id());
}

TEST_F(LocalAdMediationTest, RecordsEveryCallInOrder) {
  network.SetInitDelay(0);
  network.SetSdkKey("secret-key");
  network.InitializeSdk();
  h.Step();
  network.LoadInterstitial(kUnit);
  network.IsInterstitialReady(kUnit);
  network.ShowRewardedAd("r");
  // The key's value is left out of the record, queries are in it, and the delay set for the test
  // is not.
  EXPECT_EQ(network.calls(), (std::vector<std::string>{"SetSdkKey", "InitializeSdk", "LoadInterstitial unit-1",
                                                       "IsInterstitialReady unit-1", "ShowRewardedAd r"}));
  // Matches part of an entry, so "Load" finds "LoadInterstitial unit-1".
  EXPECT_EQ(network.CallCount("Load"), 1);
}

TEST_F(LocalAdMediationTest, TheConsentFlowAnswersOnTheMainThreadLater) {
  bool answered = false;
  const std::thread::id main = std::this_thread::get_id();
  // Events are sent to the other thread here to show that the consent answer does not follow that
  // setting.
  network.SetEventThread(LocalAdMediation::EventThread::Background);
  network.ShowConsentFlowForExistingUser([&](std::optional<services::ErrorInfo> error) {
    EXPECT_FALSE(error.has_value());
    EXPECT_EQ(std::this_thread::get_id(), main);
    answered = true;
  });
  EXPECT_FALSE(answered);
  h.Step();
  // Also guards the checks inside the callback, which would be skipped unnoticed if it never ran.
  EXPECT_TRUE(answered);
}

TEST(LocalAdMediationConfigTest, ThePlayersServiceReadsItsSectionAndSkipsBadEntries) {
  EngineHarness h;
  engine::LogCapture capture;
  // Installed before Current() is asked for, and no Configure call follows: the service picks up
  // its section by itself.
  services::ServicesConfig::Install(engine::Json::parse(R"({"admediation": {
      "initDelay": 1.5, "thread": "background",
      "interstitial": {"fills": false, "loadDelay": 2, "network": "Fake", "closeAfter": null, "revenue": -1},
      "rewarded": {"reward": {"label": "coins", "amount": 25}, "rewardAfter": 1, "displayedDelay": "soon"}}})"));
  auto& network = LocalAdMediation::Current();
  EXPECT_DOUBLE_EQ(network.initDelay(), 1.5);
  EXPECT_EQ(network.eventThread(), LocalAdMediation::EventThread::Background);
  EXPECT_FALSE(network.defaultLoad(AdKind::Interstitial).fills);
  EXPECT_DOUBLE_EQ(network.defaultLoad(AdKind::Interstitial).delay, 2.0);
  EXPECT_EQ(network.defaultLoad(AdKind::Interstitial).network, "Fake");
  // A null closeAfter is a valid value meaning no close time, unlike the two bad entries below,
  // which keep their defaults.
  EXPECT_FALSE(network.defaultShow(AdKind::Interstitial).hiddenAfter.has_value());
  // -1 is a number but still refused, with the same warning as text would get.
  EXPECT_DOUBLE_EQ(network.defaultShow(AdKind::Interstitial).revenue, 0.01);  // kept
  ASSERT_TRUE(network.defaultShow(AdKind::Rewarded).reward.has_value());
  EXPECT_EQ(network.defaultShow(AdKind::Rewarded).reward->amount, 25);
  EXPECT_DOUBLE_EQ(network.defaultShow(AdKind::Rewarded).displayedDelay, 0.1);  // kept
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'revenue' must be a number"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'displayedDelay' must be a number"));
}

TEST(LocalAdMediationConfigTest, DefaultsFillAfterAShortDelayAndCloseAfterAFewSeconds) {
  EngineHarness h;
  auto& network = LocalAdMediation::Current();
  EXPECT_TRUE(network.defaultLoad(AdKind::Interstitial).fills);
  // Bounds, not exact values: the default close time may move between 2 and 10 s without breaking
  // this test.
  EXPECT_LE(network.defaultLoad(AdKind::Interstitial).delay, 2.0);
  ASSERT_TRUE(network.defaultShow(AdKind::Interstitial).hiddenAfter.has_value());
  EXPECT_GE(*network.defaultShow(AdKind::Interstitial).hiddenAfter, 2.0);
  EXPECT_LE(*network.defaultShow(AdKind::Interstitial).hiddenAfter, 10.0);
  EXPECT_EQ(network.eventThread(), LocalAdMediation::EventThread::Main);
}

}  // namespace
}  // namespace kivra::test
