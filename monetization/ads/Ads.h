#pragma once
// The ad service on "[ads]". For now it has no ad providers: once it has had the framework's
// "SystemInit" message its (empty) provider lists count as initialised, it never loads an ad,
// and it counts the "CacheAdStartUp" requests it receives. Until the providers exist, tools
// and tests can hold the two answers with the Set* calls.

#include <optional>

#include "engine/core/Behaviour.h"
#include "framework/core/IAdsService.h"
#include "framework/core/SystemInitRecord.h"

namespace Zentor {

class Settings;

class Ads : public engine::Behaviour, public IAdsService {
 public:
  // Message from the framework object, with its settings object.
  void SystemInit(Settings* settings);
  // Message from the start-up routine: cache the start-up interstitial.
  void CacheAdStartUp();

  bool AreAdsInitialized() override;
  bool IsLoadingAd() override;

  void SetInitialized(std::optional<bool> answer) { initializedAnswer_ = answer; }
  void SetLoadingAd(std::optional<bool> answer) { loadingAnswer_ = answer; }

  int cacheAdStartUpCount() const { return cacheStartUps_; }
  const SystemInitRecord& systemInit() const { return systemInit_; }

 private:
  SystemInitRecord systemInit_;
  int cacheStartUps_ = 0;
  std::optional<bool> initializedAnswer_;
  std::optional<bool> loadingAnswer_;
};

}  // namespace Zentor
