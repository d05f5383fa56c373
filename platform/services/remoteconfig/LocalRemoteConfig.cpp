/*
 * Simulates fetches against a set of local values. FetchAndActivate fixes the end time and status
 * when called and queues the fetch; Pump, run at frame start, ends those that are due. A completed
 * fetch copies the "server" values over the active ones, which are all that Keys and GetString
 * read.
 */
#include "services/remoteconfig/LocalRemoteConfig.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace services {

namespace {

const char* const kSection = "services file, section 'remoteconfig'";

// A missing key returns false silently and a bad value with a warning; either way `out` is
// untouched and the caller keeps its earlier setting.
bool ReadSeconds(const engine::Json& section, const char* key, double& out) {
  auto it = section.find(key);
  if (it == section.end()) return false;
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
    engine::Log::Warning(std::string(kSection) + ": '" + key + "' must be a number of seconds, 0 or more");
    return false;
  }
  out = it->get<double>();
  return true;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig() : engine_(engine::Engine::CurrentOrNull()) {}

LocalRemoteConfig::~LocalRemoteConfig() {
  // The hook's callback captures this object, so it must not outlive it.
  if (engine_ && hook_) engine_->RemoveFrameHook(hook_);
}

LocalRemoteConfig& LocalRemoteConfig::Current() {
  if (auto* local = dynamic_cast<LocalRemoteConfig*>(&RemoteConfig::Current())) return *local;
  auto fresh = std::make_unique<LocalRemoteConfig>();
  LocalRemoteConfig& ref = *fresh;
  RemoteConfig::Install(std::move(fresh));
  return ref;
}

void LocalRemoteConfig::Configure(const engine::Json& section) {
  if (!section.is_object()) {
    engine::Log::Warning(std::string(kSection) + " must be an object");
    return;
  }
  if (auto it = section.find("values"); it != section.end()) {
    if (!it->is_object()) {
      engine::Log::Warning(std::string(kSection) + ": 'values' must be an object of texts");
    } else {
      // Entries are merged into the existing values, not swapped in as a set. Numbers and bools
      // become text, so 5 is stored as "5" and true as "true".
      for (auto v = it->begin(); v != it->end(); ++v) {
        if (v->is_string())
          values_[v.key()] = v->get<std::string>();
        else if (v->is_boolean())
          values_[v.key()] = v->get<bool>() ? "true" : "false";
        else if (v->is_number())
          values_[v.key()] = v->dump();
        else
          engine::Log::Warning(std::string(kSection) + ": value '" + v.key() + "' must be a text, number or bool");
      }
    }
  }
  double seconds = 0;
  if (ReadSeconds(section, "delay", seconds)) delay_ = seconds;
  if (ReadSeconds(section, "timeout", seconds)) timeout_ = seconds;
  if (auto it = section.find("outcome"); it != section.end()) {
    const std::string text = it->is_string() ? it->get<std::string>() : std::string();
    if (text == "completed")
      outcome_ = Outcome::Complete;
    else if (text == "failed")
      outcome_ = Outcome::Fail;
    else if (text == "cancelled")
      outcome_ = Outcome::Cancel;
    else if (text == "no-answer")
      outcome_ = Outcome::NoAnswer;
    else
      engine::Log::Warning(std::string(kSection) + ": 'outcome' must be completed, failed, cancelled or no-answer");
  }
}

// Negative, NaN and infinite input becomes 0, whereas Configure keeps the previous setting.
void LocalRemoteConfig::SetDelay(double seconds) { delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

void LocalRemoteConfig::SetTimeout(double seconds) { timeout_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

std::shared_ptr<RemoteConfigFetch> LocalRemoteConfig::FetchAndActivate() {
  ++fetches_;
  auto fetch = std::make_shared<RemoteConfigFetch>();
  Pending p;
  p.fetch = fetch;
  const double now = engine_ ? engine_->time().realtimeSinceStartup : 0.0;
  // With a delay of 45 and a time-out of 30 the fetch fails after 30 seconds, whatever the outcome
  // setting; a delay equal to the time-out still ends with the set outcome.
  if (outcome_ == Outcome::NoAnswer || delay_ > timeout_) {
    p.endsAt = now + timeout_;
    p.status = RemoteFetchStatus::Failed;
  } else {
    p.endsAt = now + delay_;
    p.status = outcome_ == Outcome::Complete ? RemoteFetchStatus::Completed
               : outcome_ == Outcome::Fail   ? RemoteFetchStatus::Failed
                                             : RemoteFetchStatus::Cancelled;
  }
  pending_.push_back(std::move(p));
  // One hook serves all fetches: added on the first, then kept until destruction, with 0 meaning
  // none yet.
  if (engine_ && !hook_) hook_ = engine_->AddFrameHook(engine::FramePhase::FrameStart, [this] { Pump(); });
  return fetch;
}

void LocalRemoteConfig::Pump() {
  if (pending_.empty()) return;
  const double now = engine_->time().realtimeSinceStartup;
  // The queue is taken out before the walk, so a fetch started while others are ending joins
  // pending_ without disturbing this loop.
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& p : due) {
    // The small tolerance lets a fetch end on its frame despite rounding in the sum.
    if (now + 1e-9 < p.endsAt) {
      pending_.push_back(std::move(p));
      continue;
    }
    // Activated before End, so whoever sees the fetch ended reads the new values. The copy is made
    // now, so changes to the values during the delay count; other statuses leave the active set
    // alone.
    if (p.status == RemoteFetchStatus::Completed) active_ = values_;
    p.fetch->End(p.status);
  }
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(active_.size());
  for (const auto& [k, v] : active_) keys.push_back(k);
  return keys;
}

std::string LocalRemoteConfig::GetString(const std::string& key) const {
  auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

}  // namespace services
