#pragma once
// The native-ad service on this machine: it reaches no network and answers every request
// from its script, set by tests or by the services file:
//
//   "nativeads": {"fills": true, "delay": 0.5, "failure": "No fill",
//                 "ad": {"title": "...", "banner": "https://...", "click": "https://...",
//                        "appId": "com.example.app", "impressionBeacons": ["https://..."],
//                        "clickBeacons": ["https://..."]}}
//
// By default it fills nothing ("No fill") after 0.2 s. Every request's parameters are recorded.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/nativeads/NativeAdService.h"

namespace services {

class LocalNativeAdService : public NativeAdService {
 public:
  void Configure(const engine::Json& section);

  void SetFills(bool fills) { fills_ = fills; }
  void SetAd(NativeAdModel ad) { ad_ = std::move(ad); }
  void SetFailure(std::string text) { failure_ = std::move(text); }
  // Seconds of real time; a value that is not a number of 0 or more is taken as 0.
  void SetDelay(double seconds);

  const std::vector<std::map<std::string, std::string>>& requests() const { return requests_; }

  static LocalNativeAdService& Current();

  Answer Request(const std::map<std::string, std::string>& parameters) override;

 private:
  bool fills_ = false;
  NativeAdModel ad_;
  std::string failure_ = "No fill";
  double delay_ = 0.2;
  std::vector<std::map<std::string, std::string>> requests_;
};

}  // namespace services
