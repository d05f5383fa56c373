/*
 * Answers ad requests from a script held in memory. Configure and the setters change that script,
 * and Request notes the parameters and copies the current script into an Answer. The delay is only
 * reported in the answer, not waited for here, so the caller has to apply it. Later changes to the
 * script do not touch answers already given.
 */
#include "services/nativeads/LocalNativeAdService.h"

#include <cmath>
#include <memory>

#include "engine/log/Log.h"

namespace services {

namespace {

const char* const kSection = "services file, section 'nativeads'";

void Warn(const std::string& what) { engine::Log::Warning(std::string(kSection) + ": " + what); }

void ReadText(const engine::Json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (it->is_string())
    out = it->get<std::string>();
  else
    Warn(std::string("'") + key + "' must be a text");
}

// All or nothing: one item that is not a text leaves the old list whole, while an empty list
// clears it.
void ReadList(const engine::Json& object, const char* key, std::vector<std::string>& out) {
  auto it = object.find(key);
  if (it == object.end()) return;
  bool ok = it->is_array();
  if (ok)
    for (const auto& item : *it) ok = ok && item.is_string();
  if (!ok) {
    Warn(std::string("'") + key + "' must be a list of addresses");
    return;
  }
  out.clear();
  for (const auto& item : *it) out.push_back(item.get<std::string>());
}

}  // namespace

LocalNativeAdService& LocalNativeAdService::Current() {
  // If the current service is of another kind, a fresh one with the default script is installed in
  // its place, and the services file is not applied to it.
  if (auto* local = dynamic_cast<LocalNativeAdService*>(&NativeAdService::Current())) return *local;
  auto fresh = std::make_unique<LocalNativeAdService>();
  LocalNativeAdService& ref = *fresh;
  NativeAdService::Install(std::move(fresh));
  return ref;
}

void LocalNativeAdService::Configure(const engine::Json& section) {
  if (!section.is_object()) {
    engine::Log::Warning(std::string(kSection) + " must be an object");
    return;
  }
  if (auto it = section.find("fills"); it != section.end()) {
    if (it->is_boolean())
      fills_ = it->get<bool>();
    else
      Warn("'fills' must be true or false");
  }
  if (auto it = section.find("delay"); it != section.end()) {
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0)
      delay_ = it->get<double>();
    else
      Warn("'delay' must be a number of seconds, 0 or more");
  }
  ReadText(section, "failure", failure_);
  // Read last, so the return on a bad 'ad' skips nothing else. Only the keys present are replaced;
  // the ad's other fields keep their values.
  if (auto it = section.find("ad"); it != section.end()) {
    if (!it->is_object()) {
      Warn("'ad' must be an object");
      return;
    }
    ReadText(*it, "title", ad_.title);
    ReadText(*it, "banner", ad_.bannerUrl);
    ReadText(*it, "click", ad_.clickUrl);
    ReadText(*it, "appId", ad_.appId);
    ReadList(*it, "impressionBeacons", ad_.impressionBeacons);
    ReadList(*it, "clickBeacons", ad_.clickBeacons);
  }
}

// NaN, infinity and negative numbers become 0, whereas Configure refuses them and keeps the old
// delay.
void LocalNativeAdService::SetDelay(double seconds) { delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

NativeAdService::Answer LocalNativeAdService::Request(const std::map<std::string, std::string>& parameters) {
  requests_.push_back(parameters);
  Answer answer;
  answer.filled = fills_;
  answer.delay = delay_;
  // Just one side is filled in: the ad when filled, otherwise the failure text.
  if (fills_)
    answer.ad = ad_;
  else
    answer.failure = failure_;
  return answer;
}

}  // namespace services
