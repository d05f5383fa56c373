/*
 * Turns cache and show requests into calls on the mediation service, and carries its events back
 * into the loading flag, the on-screen flag in Ads, the reward and the analytics. Requests do
 * nothing until MaxAdsProvider has the service's configuration. SubscribeEvents has to run before
 * the first load, or no result would reach the handlers. The ad kind fixed at construction picks
 * the interstitial or rewarded branch throughout.
 */
#include "monetization/ads/MaxAdUnitProvider.h"

#include "engine/core/Reflect.h"
#include "monetization/ads/Ads.h"
#include "monetization/ads/MainThreadHandover.h"
#include "monetization/ads/MaxAdsProvider.h"
#include "services/admediation/AdMediation.h"
#include "services/analytics/AnalyticsPlatform.h"

namespace Zentor {

namespace {

// Asks the service directly; callers check IsMaxReady first, so the service is not queried before
// its configuration has arrived.
bool IsReady(services::AdKind kind, const std::string& unit) {
  auto& network = services::AdMediation::Current();
  return kind == services::AdKind::Interstitial ? network.IsInterstitialReady(unit) : network.IsRewardedAdReady(unit);
}

}  // namespace

void MaxAdUnitProvider::CacheAd() {
  // A unit that already holds an ad is not requested again, and loadingAd then keeps its value.
  if (!MaxAdsProvider::IsMaxReady() || IsReady(kind_, _placement)) return;
  auto& network = services::AdMediation::Current();
  if (kind_ == services::AdKind::Interstitial)
    network.LoadInterstitial(_placement);
  else
    network.LoadRewardedAd(_placement);
  // Setting this after the request is fine even if the service raises its result inside the load
  // call: the handlers are posted to a later frame, so OnAdLoaded or OnAdLoadFailed still clears
  // the flag afterwards.
  loadingAd = true;
}

void MaxAdUnitProvider::ShowAd() {
  // The on-screen flag is not touched here; it changes when the displayed and hidden events
  // arrive.
  if (!MaxAdsProvider::IsMaxReady() || !HasAd()) return;
  auto& network = services::AdMediation::Current();
  if (kind_ == services::AdKind::Interstitial)
    network.ShowInterstitial(_placement);
  else
    network.ShowRewardedAd(_placement);
}

bool MaxAdUnitProvider::HasAd() { return MaxAdsProvider::IsMaxReady() && IsReady(kind_, _placement); }

void MaxAdUnitProvider::OnAdLoaded(const std::string&, const services::AdInfo&) {
  // This records the last load result only; HasAd does not read it.
  hasAd = true;
  loadingAd = false;
}

void MaxAdUnitProvider::OnAdLoadFailed(const std::string&, const services::ErrorInfo&) {
  hasAd = false;
  loadingAd = false;
}

void MaxAdUnitProvider::OnAdDisplayed(const std::string&, const services::AdInfo&) {
  Ads::SetAdInterstitialActive(true);
}

void MaxAdUnitProvider::OnAdHidden(const std::string&, const services::AdInfo&) { Ads::SetAdInterstitialActive(false); }

void MaxAdUnitProvider::OnAdDisplayFailed(const std::string&, const services::ErrorInfo&, const services::AdInfo&) {
  // Goes through Ads rather than clearing the flag directly, so that the failure is also counted.
  Ads::NoteAdDisplayFailed();
}

void MaxAdUnitProvider::OnAdClicked(const std::string&, const services::AdInfo&) {}

void MaxAdUnitProvider::OnAdReceivedReward(const std::string&, const services::AdReward& reward,
                                           const services::AdInfo&) {
  // Payment follows the reward event itself, not the closing of the ad, so a video that is closed
  // without that event pays nothing.
  Reward(reward.amount);
}

void MaxAdUnitProvider::OnAdRevenuePaid(const std::string&, const services::AdInfo& info) {
  // Straight to the platform, ready or not, with the names as they are.
  using services::AnalyticsParameter;
  // Revenue is passed on unscaled and the currency is fixed text: an interstitial that earned
  // 0.004 is logged with value 0.004, currency USD and format Interstitial.
  services::AnalyticsPlatform::Current().LogEvent(
      "ad_impression",
      {AnalyticsParameter::Text("ad_platform", "MAX"), AnalyticsParameter::Text("ad_source", info.networkName),
       AnalyticsParameter::Text("ad_unit_name", info.adUnitIdentifier),
       AnalyticsParameter::Text("ad_format", kind_ == services::AdKind::Interstitial ? "Interstitial" : "Rewarded"),
       AnalyticsParameter::Text("currency", "USD"), AnalyticsParameter::Double("value", info.revenue)});
}

void MaxAdUnitProvider::SubscribeEvents() {
  auto& network = services::AdMediation::Current();
  // The events belong to the ad kind, so an interstitial provider is not called for rewarded ads.
  services::AdUnitEvents& e = network.events(kind_);
  using P = MaxAdUnitProvider;
  // Each handler below is wrapped here, which gives it the provider as a live reference on the
  // main thread; a new event should be wrapped the same way.
  auto on = [this](auto handler) { return HandOverToMainThread(this, handler); };
  using Info = services::AdInfo;
  using Error = services::ErrorInfo;
  Listen(network, e.loaded, on([](P& p, const std::string& u, const Info& i) { p.OnAdLoaded(u, i); }));
  Listen(network, e.loadFailed, on([](P& p, const std::string& u, const Error& x) { p.OnAdLoadFailed(u, x); }));
  Listen(network, e.displayFailed,
         on([](P& p, const std::string& u, const Error& x, const Info& i) { p.OnAdDisplayFailed(u, x, i); }));
  Listen(network, e.displayed, on([](P& p, const std::string& u, const Info& i) { p.OnAdDisplayed(u, i); }));
  Listen(network, e.hidden, on([](P& p, const std::string& u, const Info& i) { p.OnAdHidden(u, i); }));
  Listen(network, e.revenuePaid, on([](P& p, const std::string& u, const Info& i) { p.OnAdRevenuePaid(u, i); }));
  // Interstitials stop after the six events above; rewarded ads go on to eight.
  if (kind_ == services::AdKind::Interstitial) return;
  // Rewarded ads also report clicks and the reward.
  Listen(network, e.clicked, on([](P& p, const std::string& u, const Info& i) { p.OnAdClicked(u, i); }));
  Listen(network, e.receivedReward, on([](P& p, const std::string& u, const services::AdReward& r, const Info& i) {
           p.OnAdReceivedReward(u, r, i);
         }));
}

KIVRA_REGISTER_COMPONENT(MaxAdUnitProvider, AdProviderBase) {
  type.Field("_placement", &MaxAdUnitProvider::_placement);
}

}  // namespace Zentor
