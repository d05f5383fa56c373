#pragma once
// What the two MAX providers share: one ad unit (`_placement`) of one ad kind on the
// mediation service, the cache, show and readiness operations over it, and the handlers of the
// service's events, which run on the main thread (see MainThreadHandover.h). Whether an ad is
// ready always comes from the service, not from `hasAd`.

#include <string>

#include "monetization/ads/AdProviderBase.h"
#include "services/admediation/AdInfo.h"
#include "services/admediation/AdKind.h"
#include "services/admediation/AdReward.h"
#include "services/admediation/ErrorInfo.h"

namespace Zentor {

class MaxAdUnitProvider : public AdProviderBase {
 public:
  std::string _placement;

  void CacheAd() override;
  void ShowAd() override;
  bool HasAd() override;
  bool IsAvailable() override { return !_placement.empty(); }
  std::string GetName() override { return "max"; }

  // ---- Event handlers (main thread) ----
  void OnAdLoaded(const std::string& adUnitId, const services::AdInfo& info);
  void OnAdLoadFailed(const std::string& adUnitId, const services::ErrorInfo& error);
  void OnAdDisplayed(const std::string& adUnitId, const services::AdInfo& info);
  void OnAdHidden(const std::string& adUnitId, const services::AdInfo& info);
  void OnAdDisplayFailed(const std::string& adUnitId, const services::ErrorInfo& error, const services::AdInfo& info);
  void OnAdClicked(const std::string& adUnitId, const services::AdInfo& info);
  void OnAdReceivedReward(const std::string& adUnitId, const services::AdReward& reward, const services::AdInfo& info);
  void OnAdRevenuePaid(const std::string& adUnitId, const services::AdInfo& info);

 protected:
  explicit MaxAdUnitProvider(services::AdKind kind) : kind_(kind) {}

  // Subscribes the handlers of the events this provider's kind listens to.
  void SubscribeEvents();

 private:
  services::AdKind kind_;
};

}  // namespace Zentor
