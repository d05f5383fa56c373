#pragma once
// The audio-ad service on this machine: it initialises after a delay, fills its audio-logo
// units, plays an ad for a while and reports each impression's revenue, scripted by tests or
// by the services file:
//
//   "audioads": {"initDelay": 0.5, "initializes": true, "initError": null | "text",
//                "fills": true, "fillDelay": 1.0, "length": 5.0, "revenue": 2.5,
//                "clicks": false, "clickUrl": "https://..."}
//
// Times are seconds of the engine's real time. `initError` makes Initialize throw with that
// text. A unit is filled `fillDelay` after it is made and again after each ad ends (not at all
// without `fills`); Show raises shown and the impression (revenue per thousand impressions, as
// the service reports it) at once, clicked right after when `clicks` is on (the advertiser's
// `clickUrl` is then opened through the device, http and https links only), and closed after
// `length` or when the app closes it. Events are raised on the main thread at the start of a
// frame; while the application is paused they wait. The API key is kept for tests, never
// logged or recorded in the call list.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/TimedQueue.h"
#include "services/audioads/AudioAds.h"

namespace engine {
class Engine;
}

namespace services {

class LocalAudioAds : public AudioAds {
 public:
  struct Script {
    double initDelay = 0.5;
    bool initializes = true;
    std::optional<std::string> initError;
    bool fills = true;
    double fillDelay = 1.0;
    double length = 5.0;
    double revenue = 2.5;
    bool clicks = false;
    std::string clickUrl;
  };

  LocalAudioAds();
  ~LocalAudioAds() override;
  LocalAudioAds(const LocalAudioAds&) = delete;
  LocalAudioAds& operator=(const LocalAudioAds&) = delete;

  // Takes the settings of an "audioads" section; entries of the wrong kind are logged and skipped.
  void Configure(const engine::Json& section);
  Script& script() { return script_; }

  // Every call, in order: "Initialize <appId>", "SetGdprConsent true", "CreateAudioLogoAd",
  // "SetLogoPosition CenterLeft 0 0 70", "Show", "Close", "OnApplicationPause true", ...
  const std::vector<std::string>& calls() const { return calls_; }
  int CallCount(const std::string& prefix) const;
  const std::string& apiKey() const { return apiKey_; }
  const std::string& appId() const { return appId_; }
  std::optional<bool> gdprConsent() const { return gdprConsent_; }
  bool paused() const { return paused_; }
  // Units made so far that are still held by the app.
  int liveUnits() const;

  // The running engine's local service; installs a fresh one when another kind is installed.
  static LocalAudioAds& Current();

  void Initialize(const std::string& apiKey, const std::string& appId) override;
  bool IsInitialized() const override { return initialized_; }
  void SetGdprConsent(bool consent) override;
  void OnApplicationPause(bool paused) override;
  std::shared_ptr<AudioAdUnit> CreateAudioLogoAd() override;

 private:
  class Unit;

  void Record(std::string call) { calls_.push_back(std::move(call)); }
  double Now() const;
  void Schedule(double delay, std::function<void()> run);
  void Pump();
  void ScheduleFill(const std::shared_ptr<Unit>& unit);
  void Play(const std::shared_ptr<Unit>& unit);
  void End(const std::shared_ptr<Unit>& unit, uint64_t play);

  engine::Engine* engine_ = nullptr;
  int hook_ = 0;
  Script script_;
  std::vector<std::string> calls_;
  std::string apiKey_;
  std::string appId_;
  bool initializing_ = false;
  bool initialized_ = false;
  std::optional<bool> gdprConsent_;
  bool paused_ = false;
  std::vector<std::weak_ptr<Unit>> units_;
  TimedQueue<std::function<void()>> pending_;
};

}  // namespace services
