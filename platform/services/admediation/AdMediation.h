#pragma once
// The ad-mediation service: an SDK key, initialisation that ends with a configuration event,
// and per ad unit the load, readiness and show of interstitials and rewarded ads, whose
// outcomes arrive as events. Events may be raised on any thread; a listener hands what it does
// to the main thread. One per running engine.
//
// Readiness: an ad unit is not ready before a load, ready once "loaded" was raised, and not
// ready again once its ad has been shown (an ad is used up by its show).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/admediation/AdKind.h"
#include "services/admediation/AdUnitEvents.h"
#include "services/admediation/ErrorInfo.h"
#include "services/admediation/MediationEvent.h"
#include "services/admediation/SdkConfiguration.h"

namespace services {

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  // Starts initialisation; `sdkInitialized` is raised with the configuration when it is done.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  // The configuration once initialisation is done; none before.
  virtual std::optional<SdkConfiguration> GetSdkConfiguration() const = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

  // Shows the consent flow to a user who was already asked; the callback gets the error, or
  // none when the flow ended normally. It runs on the main thread, never inside the call.
  virtual void ShowConsentFlowForExistingUser(std::function<void(std::optional<ErrorInfo>)> done) = 0;

  // The user's consent to personalised ads, as the app hands it over before initialising and
  // whenever it changes; none until the app has said. Without consent only non-personalised
  // ads may be served.
  virtual void SetHasUserConsent(bool consent) { hasUserConsent_ = consent; }
  std::optional<bool> hasUserConsent() const { return hasUserConsent_; }

  MediationEvent<const SdkConfiguration&>& sdkInitialized() { return sdkInitialized_; }
  AdUnitEvents& interstitial() { return interstitial_; }
  AdUnitEvents& rewarded() { return rewarded_; }
  AdUnitEvents& events(AdKind kind) { return kind == AdKind::Interstitial ? interstitial_ : rewarded_; }

  // The running engine's service: the local one, configured from the services file's
  // "admediation" section, unless another was installed.
  static AdMediation& Current();
  static void Install(std::unique_ptr<AdMediation> mediation);

 protected:
  MediationEvent<const SdkConfiguration&> sdkInitialized_;
  AdUnitEvents interstitial_;
  AdUnitEvents rewarded_;
  std::optional<bool> hasUserConsent_;
};

}  // namespace services
