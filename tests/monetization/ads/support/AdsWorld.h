#pragma once
// The app's framework launched on a virtual clock with the real ad service, for the ad tests.
// A build profile made from the shipped one (with an SDK key and both placements, no cooldowns
// and no ad settings from the shared defaults) is written into an asset overlay, together with
// a build list that adds two plain target scenes, "ads-next" and "ads-ride". The analytics
// platform is ready at once, the remote configuration answers at once, and the framework
// object neither asks for the start-up ad nor loads a start scene unless a test says so.
//
//   class MyTest : public AdsWorld {};
//   TEST_F(MyTest, ...) { profile["adCooldownTime"] = 30; Launch(); ... }

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "services/admediation/LocalAdMediation.h"
#include "services/analytics/AnalyticsRecord.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace Zentor {
class Ads;
}

namespace kivra::test {

class AdsWorld : public ::testing::Test {
 protected:
  static constexpr const char* kInterstitialUnit = "test-interstitial";
  static constexpr const char* kRewardedUnit = "test-rewarded";
  static constexpr double kFrame = 1.0 / 60.0;

  AdsWorld();

  // Profile fields laid over the shipped profile (null removes a field).
  engine::Json profile;
  // The framework object's fields laid over the shipped ones.
  engine::Json frameworkFields;
  // Settings given to the remote configuration (name -> text).
  std::vector<std::pair<std::string, std::string>> remoteValues;
  // Runs after the engine started and before the first scene loads.
  std::function<void()> configure;

  // Starts the framework and steps until start-up has built the services (and, by default,
  // until every provider has answered, that is the ad network has reported its configuration).
  void Launch(bool waitForProviders = true);

  Zentor::Ads& ads();
  services::LocalAdMediation& network() { return services::LocalAdMediation::Current(); }

  double Now();
  void StepSeconds(double seconds) { h.StepSeconds(seconds); }
  bool StepUntil(const std::function<bool()>& predicate, double seconds = 30);
  std::string ActiveScene();

  // Loads the ad into the interstitial provider through the task queue and waits for it.
  void CacheInterstitial();
  void CacheRewarded();

  // Switches stereo on through the framework's VR system and steps until it is on.
  void TurnVROn();
  // The scenes loaded so far, in order, from the engine's log.
  std::vector<std::string> LoadedScenes();

  // The analytics events sent so far under a sent (converted) name, e.g. "zt_show_ad".
  std::vector<services::AnalyticsRecord> Events(const std::string& name);
  // A text or number parameter of a record, as text ("" when absent).
  static std::string Param(const services::AnalyticsRecord& record, const std::string& name);

  TempDir overlay;
  EngineHarness h;

 private:
  static EngineHarness::Options WithOverlay(const TempDir& dir);
  void WriteOverlay();
};

}  // namespace kivra::test
