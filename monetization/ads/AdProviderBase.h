#pragma once
// The base of every ad provider: one ad network's cache, show and state for one ad kind, on a
// child object of "[ads]". The virtual operations keep their order and base behaviour; the
// default HasAd and IsLoadingAd read the two flags.
//
// A provider that listens to the mediation service's events does it through Listen, which
// unsubscribes again when the provider is destroyed.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"

namespace services {
class AdMediation;
}

namespace Zentor {

class Settings;

class AdProviderBase : public engine::Behaviour {
 public:
  enum class ADSUPPORTEX { VRMonoscopic = 100 };
  using DoneCallback = std::function<void(bool)>;

  bool hasAd = false;
  bool loadingAd = false;
  float _volume = 1.0f;
  bool restoreSound = false;

  // Base: does nothing and does not answer.
  virtual void Init(Settings* sett, bool rewardedGroup, DoneCallback done);
  virtual void CacheAd() {}
  virtual void ShowAd() {}
  virtual bool SupportsEx(ADSUPPORTEX) { return false; }
  virtual bool IsLoadingAd() { return loadingAd; }
  virtual bool HasAd() { return hasAd; }
  virtual bool UseForStartAd() { return true; }
  virtual bool IsAvailable() { return true; }
  virtual std::string GetName() { return ""; }

  // Pays a reward through the ad service.
  void Reward(int amount);
  // Saves the master volume and mutes.
  void PauseSound();
  // Restores the saved volume at the next frame's update, on the main thread.
  void ResumeSound();

  void Update() override;
  void OnDestroy() override;

 protected:
  // Subscribes to an event of the mediation service for as long as this provider lives.
  template <class Event, class Listener>
  void Listen(services::AdMediation& mediation, Event& event, Listener listener) {
    const int token = event.Subscribe(std::move(listener));
    subscriptions_.push_back({&mediation, [&event, token] { event.Unsubscribe(token); }});
  }

 private:
  struct Subscription {
    services::AdMediation* mediation;
    std::function<void()> unsubscribe;
  };
  std::vector<Subscription> subscriptions_;
};

KIVRA_ENUM_NAMES(AdProviderBase::ADSUPPORTEX, {"VRMonoscopic", AdProviderBase::ADSUPPORTEX::VRMonoscopic})

}  // namespace Zentor
