#pragma once
// The remote-configuration service on this machine. Its "server" values, the time a fetch
// takes and how it ends come from the services file or are set by tests:
//
//   "remoteconfig": {"values": {"zt_ads_priority": "max"}, "delay": 0.5,
//                    "outcome": "completed" | "failed" | "cancelled" | "no-answer", "timeout": 30}
//
// Like the real service it ends every fetch within its own time-out: a fetch that would take
// longer, or that gets no answer, fails when the time-out is reached. Times are the engine's
// real time; a fetch never ends inside the call that starts it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace engine {
class Engine;
}

namespace services {

class LocalRemoteConfig : public RemoteConfig {
 public:
  enum class Outcome { Complete, Fail, Cancel, NoAnswer };

  LocalRemoteConfig();
  ~LocalRemoteConfig() override;
  LocalRemoteConfig(const LocalRemoteConfig&) = delete;
  LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

  // Takes the settings of a "remoteconfig" section; entries of the wrong kind are logged and skipped.
  void Configure(const engine::Json& section);

  // The values a completed fetch activates.
  void SetValues(std::map<std::string, std::string> values) { values_ = std::move(values); }
  void SetValue(const std::string& key, const std::string& value) { values_[key] = value; }
  // Seconds from the request to the answer.
  void SetDelay(double seconds);
  void SetOutcome(Outcome outcome) { outcome_ = outcome; }
  void SetTimeout(double seconds);

  double delay() const { return delay_; }
  double timeout() const { return timeout_; }
  Outcome outcome() const { return outcome_; }
  int fetchCount() const { return fetches_; }

  // The running engine's local service; installs a fresh one when another kind is installed.
  static LocalRemoteConfig& Current();

  std::shared_ptr<RemoteConfigFetch> FetchAndActivate() override;
  std::vector<std::string> Keys() const override;
  std::string GetString(const std::string& key) const override;

 private:
  struct Pending {
    std::shared_ptr<RemoteConfigFetch> fetch;
    double endsAt = 0;
    RemoteFetchStatus status = RemoteFetchStatus::Pending;
  };
  void Pump();

  engine::Engine* engine_ = nullptr;
  int hook_ = 0;
  std::map<std::string, std::string> values_;
  std::map<std::string, std::string> active_;
  double delay_ = 0.5;
  double timeout_ = 30.0;
  Outcome outcome_ = Outcome::Complete;
  std::vector<Pending> pending_;
  int fetches_ = 0;
};

}  // namespace services
