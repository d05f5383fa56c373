#pragma once
// The ad-mediation service on this machine: it fills ads after a delay, shows them for a
// while and raises the service's events, scripted by tests or by the services file:
//
//   "admediation": {"initDelay": 0.3, "initializes": true, "consentGeography": "Other" | "GDPR",
//                   "thread": "main" | "background",
//                   "interstitial": {"fills": true, "loadDelay": 1.0, "network": "LocalNetwork",
//                                    "displays": true, "displayedDelay": 0.1, "closeAfter": 3.0,
//                                    "revenue": 0.01, "clicks": false},
//                   "rewarded": {... the same ..., "reward": {"label": "coins", "amount": 10},
//                                "rewardAfter": 4.5}}
//
// Times are seconds of the engine's real time. Loads and shows take their script from a queue
// per ad kind (QueueLoad, QueueShow), else the kind's default. A show raises, relative to the
// show call: displayed (or display failed) after `displayedDelay` — 0 raises it inside the
// call — with revenue paid (and clicked) right after it; then, relative to displayed, the
// reward after `rewardAfter` and hidden after `hiddenAfter` (none: only when a test calls
// Hide). A reward due at the same time as hidden comes first; a later one comes after it.
//
// Events are raised on the main thread (from a frame-start hook, or inside Show) or, with
// EventThread::Background, on a real thread of their own. By default the frame waits for that
// thread, so events land in a known frame; with SetJoinInFrame(false) the thread runs on its
// own and WaitForEvents() joins it. Events keep their order either way. Every call is recorded.

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "services/TimedQueue.h"
#include "services/admediation/AdMediation.h"

namespace engine {
class Engine;
}

namespace services {

class LocalAdMediation : public AdMediation {
 public:
  enum class EventThread { Main, Background };

  struct LoadScript {
    bool fills = true;
    double delay = 1.0;
    std::string network = "LocalNetwork";
  };

  struct ShowScript {
    bool displays = true;
    double displayedDelay = 0.1;
    std::optional<double> hiddenAfter = 3.0;
    std::optional<AdReward> reward;
    double rewardAfter = 0.0;
    bool clicks = false;
    double revenue = 0.01;
    std::optional<std::string> network;  // none: the network that filled the ad
  };

  LocalAdMediation();
  ~LocalAdMediation() override;
  LocalAdMediation(const LocalAdMediation&) = delete;
  LocalAdMediation& operator=(const LocalAdMediation&) = delete;

  // Takes the settings of an "admediation" section; entries of the wrong kind are logged and skipped.
  void Configure(const engine::Json& section);

  void SetInitDelay(double seconds);
  // False: initialisation never ends.
  void SetInitializes(bool initializes) { initializes_ = initializes; }
  void SetConfiguration(SdkConfiguration configuration) { configuration_ = std::move(configuration); }
  void SetDefaultLoad(AdKind kind, LoadScript script);
  void QueueLoad(AdKind kind, LoadScript script);
  void SetDefaultShow(AdKind kind, ShowScript script);
  void QueueShow(AdKind kind, ShowScript script);
  void SetEventThread(EventThread thread) { thread_ = thread; }
  void SetJoinInFrame(bool join) { joinInFrame_ = join; }

  // Raises hidden for the oldest shown ad of that kind that waits for it; false when none waits.
  bool Hide(AdKind kind);
  // Joins the event thread that runs on its own, if any.
  void WaitForEvents();

  // Every call, in order: "SetSdkKey", "InitializeSdk", "LoadInterstitial <unit>",
  // "IsInterstitialReady <unit>", "ShowInterstitial <unit>", "LoadRewardedAd <unit>", ...
  std::vector<std::string> calls() const;
  // How many calls begin with the text.
  int CallCount(const std::string& prefix) const;
  std::string sdkKey() const;
  // Events raised so far, and how many of them were raised off the main thread.
  int eventsRaised() const { return raised_.load(); }
  int eventsRaisedOffMainThread() const { return raisedOffMain_.load(); }
  const LoadScript& defaultLoad(AdKind kind) const { return side(kind).defaultLoad; }
  const ShowScript& defaultShow(AdKind kind) const { return side(kind).defaultShow; }
  EventThread eventThread() const { return thread_; }
  double initDelay() const { return initDelay_; }

  // The running engine's local service; installs a fresh one when another kind is installed.
  static LocalAdMediation& Current();

  void SetSdkKey(const std::string& key) override;
  void InitializeSdk() override;
  bool IsInitialized() const override;
  std::optional<SdkConfiguration> GetSdkConfiguration() const override;
  void LoadInterstitial(const std::string& adUnitId) override { Load(AdKind::Interstitial, adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) const override {
    return IsReady(AdKind::Interstitial, adUnitId);
  }
  void ShowInterstitial(const std::string& adUnitId) override { Show(AdKind::Interstitial, adUnitId); }
  void LoadRewardedAd(const std::string& adUnitId) override { Load(AdKind::Rewarded, adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(AdKind::Rewarded, adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId) override { Show(AdKind::Rewarded, adUnitId); }
  void ShowConsentFlowForExistingUser(std::function<void(std::optional<ErrorInfo>)> done) override;
  // Recorded as "SetHasUserConsent true" or "... false".
  void SetHasUserConsent(bool consent) override;

 private:
  struct UnitState {
    bool loading = false;
    bool ready = false;
    std::string network;
  };
  struct Side {
    LoadScript defaultLoad;
    ShowScript defaultShow;
    std::deque<LoadScript> loads;
    std::deque<ShowScript> shows;
    std::map<std::string, UnitState> units;
    std::deque<std::pair<std::string, AdInfo>> awaitingHide;
  };
  // One event: a state change made on the main thread, then the raise on the event thread.
  struct Step {
    std::function<void()> apply;
    std::function<void()> raise;
  };

  Side& side(AdKind kind) { return kind == AdKind::Interstitial ? interstitialSide_ : rewardedSide_; }
  const Side& side(AdKind kind) const { return kind == AdKind::Interstitial ? interstitialSide_ : rewardedSide_; }
  void Record(std::string call) const;
  void Load(AdKind kind, const std::string& unit);
  bool IsReady(AdKind kind, const std::string& unit) const;
  void Show(AdKind kind, const std::string& unit);
  double Now() const;
  void Schedule(double delay, Step step);
  void Deliver(std::vector<Step> batch);
  void Pump();
  void ConfigureSide(const engine::Json& section, const char* name, AdKind kind);

  engine::Engine* engine_ = nullptr;
  int hook_ = 0;
  std::thread::id mainThread_;

  mutable std::mutex mutex_;  // guards the state the calls read and the event steps change
  mutable std::vector<std::string> calls_;
  std::string sdkKey_;
  bool initializing_ = false;
  bool initialized_ = false;
  std::optional<SdkConfiguration> reportedConfiguration_;
  Side interstitialSide_;
  Side rewardedSide_;

  double initDelay_ = 0.3;
  bool initializes_ = true;
  SdkConfiguration configuration_{ConsentFlowUserGeography::Other, "US"};
  EventThread thread_ = EventThread::Main;
  bool joinInFrame_ = true;

  TimedQueue<Step> pending_;
  std::thread worker_;
  std::atomic<int> raised_{0};
  std::atomic<int> raisedOffMain_{0};
};

}  // namespace services
