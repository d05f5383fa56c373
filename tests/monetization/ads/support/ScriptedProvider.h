#pragma once
// An ad provider for tests of the waterfall: it loads for `loadSeconds` of real time and then
// has an ad or not, and notes when it was asked.

#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "monetization/ads/AdProviderBase.h"

namespace kivra::test {

class ScriptedProvider : public Zentor::AdProviderBase {
 public:
  std::string name = "scripted";
  double loadSeconds = 1.0;
  bool fills = true;
  bool forStartAd = true;
  std::vector<double> cacheCalls;  // real times of the CacheAd calls
  double loadEndedAt = -1;
  int shows = 0;

  void CacheAd() override {
    cacheCalls.push_back(engine::Time::realtimeSinceStartupAsDouble());
    if (hasAd || loadingAd) return;
    loadingAd = true;
    StartCoroutine(Load());
  }
  void ShowAd() override {
    ++shows;
    hasAd = false;
  }
  bool UseForStartAd() override { return forStartAd; }
  std::string GetName() override { return name; }

 private:
  engine::Routine Load() {
    co_await engine::WaitForSecondsRealtime(loadSeconds);
    loadingAd = false;
    hasAd = fills;
    loadEndedAt = engine::Time::realtimeSinceStartupAsDouble();
  }
};

}  // namespace kivra::test
