// The start-up waits: one budget of at most maxTimeout + 1 one-second waits of real time shared
// by the wait for initialisation, for the ad providers and for the start-up interstitial; the
// fixed 0.8 s; the consent rules that skip the ad waits.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/core/ZtApi.h"
#include "framework/core/ZtApiState.h"
#include "framework/settings/Settings.h"
#include "framework/tasks/PQ.h"
#include "framework/testkit/FrameworkTest.h"
#include "monetization/ads/Ads.h"
#include "services/admediation/LocalAdMediation.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace kivra::test {
namespace {

using Zentor::ZtApi;
using Outcome = services::LocalRemoteConfig::Outcome;

class StartupBudgetTest : public FrameworkTest {
 protected:
  struct Timeline {
    double init = -1;   // when the settings object was created (the budget's start)
    double ready = -1;  // when start-up raised OnInitComplete
    std::optional<bool> initDone;
    int cacheRequests = 0;
  };

  // Steps until OnInitComplete; `onAds` runs once, when the ad service exists.
  Timeline RunToReady(std::function<void(Zentor::Ads&)> onAds = nullptr, double seconds = 40) {
    Timeline t;
    ZtApi::OnInitComplete().Subscribe([this, &t](bool done) {
      t.ready = Now();
      t.initDone = done;
    });
    bool adsSeen = false;
    h.StepUntil(
        [&] {
          if (t.init < 0 && Child("[settings]")) t.init = Now();
          if (!adsSeen)
            if (Zentor::Ads* ads = AdsStandIn()) {
              adsSeen = true;
              if (onAds) onAds(*ads);
            }
          return t.initDone.has_value();
        },
        static_cast<int>(seconds * 60));
    if (Zentor::Ads* ads = AdsStandIn()) t.cacheRequests = ads->cacheAdStartUpCount();
    return t;
  }

  Zentor::Ads* AdsStandIn() {
    auto* go = Child("[ads]");
    return go ? go->GetComponent<Zentor::Ads>() : nullptr;
  }

  static int Waits() { return engine::Static<Zentor::ZtApiState>().startupWaits; }

  // The remote fetch starts with the settings object and ends after `seconds`.
  void RemoteEndsAfter(double seconds, Outcome outcome = Outcome::Complete) {
    configure = [seconds, outcome] {
      GiveBasicConsent();
      auto& rc = services::LocalRemoteConfig::Current();
      rc.SetDelay(seconds);
      rc.SetOutcome(outcome);
    };
  }

  static constexpr double kFrame = 1.0 / 60.0;
};

TEST_F(StartupBudgetTest, ARemoteFetchThatNeverEndsHoldsTheServicesBackOnlyForTheBudget) {
  // A service that never answers and has no time-out of its own.
  RemoteEndsAfter(0, Outcome::NoAnswer);
  configure = [previous = configure] {
    previous();
    services::LocalRemoteConfig::Current().SetTimeout(1e9);
    services::LocalRemoteConfig::Current().SetValue("zt_ads_cooldown", "15");
  };
  Launch();
  Timeline t = RunToReady();
  ASSERT_TRUE(t.initDone.has_value());
  EXPECT_TRUE(*t.initDone);
  // The whole budget went on waiting for the settings; none is left for the ads.
  EXPECT_EQ(Waits(), 21);
  EXPECT_NEAR(t.ready - t.init, 21.8, 3 * kFrame);
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "remote configuration has not answered"));
  for (const char* child : {"[analytics]", "[ads]", "[play]", "[input]", "[notifications]", "[vr]"})
    EXPECT_NE(Child(child), nullptr) << child;
  EXPECT_NE(ZtApi::Ads(), nullptr);
  EXPECT_NE(ZtApi::VR(), nullptr);
  EXPECT_EQ(t.cacheRequests, 1);
  // The lower layers answer.
  EXPECT_FALSE(SettingsObject()->haveFirebaseSettings);
  EXPECT_EQ(SettingsObject()->GetVariable("zt_ads_cooldown"), std::optional<std::string>("90"));
  ASSERT_TRUE(StepUntilStarted(2));
  EXPECT_FALSE(h.log().Contains("========================== Firebase Remote Done"));
}

TEST_F(StartupBudgetTest, SettingsThatNeverReportDoneSpendTheWholeBudgetThenTheStartSceneLoads) {
  // No core settings: the settings never report done, whatever the remote configuration does.
  overlay.Write("resources/Settings/CoreSettings.json", R"({"type": "NoSuchType"})");
  Launch();
  Timeline t = RunToReady();
  ASSERT_TRUE(t.initDone.has_value());
  EXPECT_FALSE(*t.initDone);
  EXPECT_EQ(Waits(), 21);
  EXPECT_NEAR(t.ready - t.init, 21.8, 0.01);
  EXPECT_EQ(ZtApi::Ads(), nullptr);
  EXPECT_EQ(t.cacheRequests, 0);
  ASSERT_TRUE(StepUntilStarted(2));
}

TEST_F(StartupBudgetTest, RemoteValuesArrivingAfterTheBudgetStillReachTheLookupAndTheProfile) {
  configure = [] {
    auto& rc = services::LocalRemoteConfig::Current();
    rc.SetDelay(25.0);  // within the service's time-out, after the start-up budget
    rc.SetValue("zt_ads_priority", "remote,max");
  };
  Launch();
  Timeline t = RunToReady();
  EXPECT_TRUE(t.initDone.value_or(false));
  ASSERT_NE(SettingsObject(), nullptr);
  EXPECT_NE(ZtApi::Ads(), nullptr);
  EXPECT_NE(SettingsObject()->BuildProfile()->adsPriority, "remote,max");
  ASSERT_TRUE(StepUntilLog("========================== Firebase Remote Done", 10));
  h.Step(2);
  EXPECT_NEAR(Now() - t.init, 25.0, 0.1);
  EXPECT_EQ(SettingsObject()->GetVariable("zt_ads_priority"), std::optional<std::string>("remote,max"));
  EXPECT_EQ(SettingsObject()->BuildProfile()->adsPriority, "remote,max");
  EXPECT_EQ(h.log().Count("[zentor] init done"), 1);
}

class StartupBudgetSizeTest : public StartupBudgetTest, public ::testing::WithParamInterface<int> {};

TEST_P(StartupBudgetSizeTest, BudgetIsMaxTimeoutPlusOneWaits) {
  const int maxTimeout = GetParam();
  RemoteEndsAfter(0, Outcome::NoAnswer);
  LaunchWith({{"maxTimeout", maxTimeout}});
  Timeline t = RunToReady();
  const int expected = std::max(0, maxTimeout + 1);
  EXPECT_EQ(Waits(), expected);
  EXPECT_NEAR(t.ready - t.init, expected + 0.8, 3 * kFrame);
  // The budget spent, start-up carried on without the remote configuration.
  EXPECT_TRUE(t.initDone.value_or(false));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartupBudgetSizeTest, ::testing::Values(-1, 0, 3));

TEST_F(StartupBudgetTest, WaitsForInitialisationLeaveTheRestOfTheBudgetToTheAdWaits) {
  RemoteEndsAfter(5.0);
  Launch();
  Timeline t = RunToReady([](Zentor::Ads& ads) { ads.SetInitialized(false); });
  EXPECT_TRUE(t.initDone.value_or(false));
  // Six waits until the settings were done, the other fifteen for the ad providers, none left
  // for the interstitial.
  EXPECT_EQ(Waits(), 21);
  EXPECT_NEAR(t.ready - t.init, 21.8, 3 * kFrame);
  EXPECT_EQ(t.cacheRequests, 1);
}

TEST_F(StartupBudgetTest, BudgetSpentWaitingForInitialisationLeavesNoWaitsForAds) {
  // Done during the last one-second wait.
  RemoteEndsAfter(20.5);
  Launch();
  Timeline t = RunToReady([](Zentor::Ads& ads) {
    ads.SetInitialized(false);
    ads.SetLoadingAd(true);
  });
  EXPECT_TRUE(t.initDone.value_or(false));
  EXPECT_EQ(Waits(), 21);
  EXPECT_NEAR(t.ready - t.init, 21.8, 3 * kFrame);
  EXPECT_EQ(t.cacheRequests, 1);
}

TEST_F(StartupBudgetTest, WaitsForTheAdProvidersThenForTheStartUpInterstitial) {
  RemoteEndsAfter(0.5);
  Launch();
  Zentor::Ads* ads = nullptr;
  double initialisedAt = -1, cachedAt = -1, loadedAt = -1;
  Timeline t;
  ZtApi::OnInitComplete().Subscribe([&](bool done) {
    t.ready = Now();
    t.initDone = done;
  });
  ASSERT_TRUE(h.StepUntil(
      [&] {
        if (!ads && (ads = AdsStandIn())) {
          ads->SetInitialized(false);
          ads->SetLoadingAd(true);
        }
        if (ads && initialisedAt < 0 && Now() >= 4.5) {
          ads->SetInitialized(true);
          initialisedAt = Now();
        }
        if (ads && cachedAt < 0 && ads->cacheAdStartUpCount() == 1) cachedAt = Now();
        if (ads && loadedAt < 0 && Now() >= 8.0) {
          ads->SetLoadingAd(false);
          loadedAt = Now();
        }
        return t.initDone.has_value();
      },
      60 * 30));
  EXPECT_TRUE(*t.initDone);
  // The interstitial is asked for within a second of the providers being ready, and start-up
  // ends within a second of it having loaded.
  EXPECT_GT(cachedAt, initialisedAt);
  EXPECT_LE(cachedAt - initialisedAt, 1.0 + 2 * kFrame);
  EXPECT_GT(t.ready, loadedAt);
  EXPECT_LE(t.ready - loadedAt, 1.0 + 2 * kFrame);
  EXPECT_LT(Waits(), 21);
}

TEST_F(StartupBudgetTest, WaitsWhileTheStartUpAdTaskIsQueued) {
  RemoteEndsAfter(0.5);
  // The ad network answers loads at once, so that only the queued task holds start-up back.
  configure = [previous = configure] {
    previous();
    services::LocalAdMediation::Current().SetDefaultLoad(
        services::AdKind::Interstitial, services::LocalAdMediation::LoadScript{true, 0.0, "LocalNetwork"});
  };
  Launch();
  Zentor::Ads* ads = nullptr;
  bool queued = false;
  double blockerEnd = -1;
  std::optional<bool> done;
  double ready = -1;
  ZtApi::OnInitComplete().Subscribe([&](bool d) {
    done = d;
    ready = Now();
  });
  auto blocker = [&]() -> engine::Routine {
    co_await engine::WaitForSecondsRealtime(6.0);
    blockerEnd = engine::Time::realtimeSinceStartupAsDouble();
  };
  auto nothing = []() -> engine::Routine { co_return; };
  ASSERT_TRUE(h.StepUntil(
      [&] {
        if (!ads) ads = AdsStandIn();
        if (ads && !queued && ads->cacheAdStartUpCount() == 1) {
          // What the ad service does on this message: queue the start-up caching behind other work.
          Zentor::PQ::AddTask("blocker", blocker(), Zentor::TaskPriority::High, nullptr, nullptr, -1);
          Zentor::PQ::AddTask("zqv.ad.interstitial", nothing(), Zentor::TaskPriority::Low, nullptr, nullptr, -1);
          queued = true;
        }
        return done.has_value();
      },
      60 * 30));
  ASSERT_GT(blockerEnd, 0);
  EXPECT_GT(ready, blockerEnd);
  EXPECT_LE(ready - blockerEnd, 1.0 + 2 * kFrame);
  EXPECT_TRUE(h.log().Contains("tq: end ExecuteTask (zqv.ad.interstitial)"));
}

TEST_F(StartupBudgetTest, WithoutCacheAdNoInterstitialIsAskedForOrWaitedFor) {
  RemoteEndsAfter(0.5);
  LaunchWith({{"cacheAd", false}});
  Timeline t = RunToReady([](Zentor::Ads& ads) { ads.SetLoadingAd(true); });
  EXPECT_TRUE(t.initDone.value_or(false));
  EXPECT_EQ(t.cacheRequests, 0);
  // One wait for initialisation, none for the ads.
  EXPECT_EQ(Waits(), 1);
  EXPECT_NEAR(t.ready - t.init, 1.8, 3 * kFrame);
}

struct ConsentCase {
  const char* name;
  std::function<void()> prepare;
  bool adWaits;
};

class StartupConsentTest : public StartupBudgetTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(StartupConsentTest, AdWaitsRunOnlyWhenConsentAllowsThem) {
  const ConsentCase& c = GetParam();
  configure = [&c] {
    services::LocalRemoteConfig::Current().SetDelay(0.5);
    c.prepare();
  };
  Launch();
  Timeline t = RunToReady();
  EXPECT_TRUE(t.initDone.value_or(false));
  EXPECT_EQ(t.cacheRequests, c.adWaits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Consent, StartupConsentTest,
    ::testing::Values(
        ConsentCase{"NeverAsked", [] {}, false},
        ConsentCase{"Given", [] { engine::PlayerPrefs::SetInt("zt.consent.basic", 1); }, true},
        ConsentCase{"Refused", [] { engine::PlayerPrefs::SetInt("zt.consent.basic", 0); }, true},
        ConsentCase{"ConsentFrameworkDataStored",
                    [] {
                      engine::PlayerPrefs::SetInt("zt.consent.basic", 1);
                      engine::PlayerPrefs::SetString("zt.consent.data", "CPzHq4APzHq4AAGABCENC");
                    },
                    false},
        ConsentCase{"UserNotQualified",
                    [] { services::LocalRemoteConfig::Current().SetValue("zt_privacy_consent", "FALSE"); }, true}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kivra::test
