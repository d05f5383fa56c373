/*
 * Answers how the device is connected from one value per running engine. The first Current call
 * takes it from the services file through Parse and keeps it, so later changes to the file go
 * unseen. Set writes the same value, and when it comes first the file is not read for it.
 */
#include "services/device/Connectivity.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "services/ServicesConfig.h"

namespace services {

namespace {

struct ConnectivityState {
  std::optional<Reachability> reachability;  // none until read from the services file or set
};

Reachability FromServicesFile() {
  const engine::Json& section = ServicesConfig::Section("device");
  if (!section.is_object()) return Reachability::WiFi;
  auto it = section.find("connectivity");
  if (it == section.end()) return Reachability::WiFi;
  // A value that is no text and a text Parse does not know both end in the warning and Wi-Fi.
  if (it->is_string())
    if (auto parsed = Connectivity::Parse(it->get<std::string>())) return *parsed;
  engine::Log::Warning(R"(services file, section 'device': 'connectivity' must be "wifi", "mobile" or "none")");
  return Reachability::WiFi;
}

}  // namespace

Reachability Connectivity::Current() {
  auto& state = engine::Static<ConnectivityState>();
  if (!state.reachability) state.reachability = FromServicesFile();
  return *state.reachability;
}

void Connectivity::Set(Reachability reachability) { engine::Static<ConnectivityState>().reachability = reachability; }

std::string_view Connectivity::Name(Reachability reachability) {
  switch (reachability) {
    case Reachability::NotReachable: return "none";
    case Reachability::MobileData: return "mobile";
    case Reachability::WiFi: return "wifi";
  }
  return "none";
}

// The match is exact and case-sensitive: "wifi" is known, "WiFi" gives none.
std::optional<Reachability> Connectivity::Parse(std::string_view name) {
  if (name == "none") return Reachability::NotReachable;
  if (name == "mobile") return Reachability::MobileData;
  if (name == "wifi") return Reachability::WiFi;
  return std::nullopt;
}

}  // namespace services
