#pragma once
// Whether the device can reach the internet, and how: the answer of the platform's
// reachability check. One per running engine. Unless a test or a script sets it, it is read
// once from the services file:
//
//   "device": {"connectivity": "wifi" | "mobile" | "none"}
//
// and is Wi-Fi when the file does not say. It only reports; it blocks nothing (the local
// backend's own "network down" hook is what makes requests fail).

#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class Reachability {
  NotReachable,  // no connection
  MobileData,    // through the carrier's data network
  WiFi,          // through a local area network
};

class Connectivity {
 public:
  static Reachability Current();
  static void Set(Reachability reachability);
  static bool IsOnline() { return Current() != Reachability::NotReachable; }

  // "none", "mobile", "wifi".
  static std::string_view Name(Reachability reachability);
  static std::optional<Reachability> Parse(std::string_view name);
};

}  // namespace services
