/*
 * Plays the device from values held in memory, which start at defaults and are changed by
 * Configure or the setters. An identifier request joins a pending list with its due time, and a
 * frame hook runs Pump at the frame start to call the handlers that are due. The engine is looked
 * up once, at construction; without one no hook is added and requests stay pending.
 */
#include "services/device/LocalDevice.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace services {

namespace {

const char* const kSection = "services file, section 'device'";

struct UiModeName {
  const char* name;
  int type;
};
constexpr UiModeName kUiModes[] = {
    {"undefined", Device::kUiModeUndefined},
    {"normal", Device::kUiModeNormal},
    {"desk", Device::kUiModeDesk},
    {"car", Device::kUiModeCar},
    {"television", Device::kUiModeTelevision},
    {"appliance", Device::kUiModeAppliance},
    {"watch", Device::kUiModeWatch},
    {"vr-headset", Device::kUiModeVrHeadset},
};

// True only when out was written. A missing key or a wrong type leaves the old value, but an empty
// text is accepted and replaces it.
bool ReadText(const engine::Json& section, const char* key, std::string& out) {
  auto it = section.find(key);
  if (it == section.end()) return false;
  if (!it->is_string()) {
    engine::Log::Warning(std::string(kSection) + ": '" + key + "' must be a text");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

LocalDevice::LocalDevice() : engine_(engine::Engine::CurrentOrNull()) {}

LocalDevice::~LocalDevice() {
  // The hook's callback holds this object's address, so it must be gone before the object is. The
  // engine therefore has to outlive a device that has added its hook.
  if (engine_ && hook_) engine_->RemoveFrameHook(hook_);
}

LocalDevice& LocalDevice::Current() {
  if (auto* local = dynamic_cast<LocalDevice*>(&Device::Current())) return *local;
  auto fresh = std::make_unique<LocalDevice>();
  // The reference is taken before the move, which leaves the pointer null. The new device starts
  // from the defaults, as Configure is not called here.
  LocalDevice& ref = *fresh;
  Device::Install(std::move(fresh));
  return ref;
}

// Each key is checked by itself: a bad one is warned about and keeps its old value, while the
// others still apply.
void LocalDevice::Configure(const engine::Json& section) {
  if (!section.is_object()) {
    engine::Log::Warning(std::string(kSection) + " must be an object");
    return;
  }
  ReadText(section, "model", model_);
  ReadText(section, "advertisingId", advertisingId_);
  ReadText(section, "appId", appId_);
  ReadText(section, "appVersion", appVersion_);
  ReadText(section, "installer", installer_);
  ReadText(section, "uniqueId", uniqueId_);
  ReadText(section, "os", os_);
  ReadText(section, "language", language_);
  if (auto it = section.find("installedPackages"); it != section.end()) {
    // The whole list is checked before the old set is cleared, so ["com.example.app", 5] changes
    // nothing. An empty list is valid and empties the set.
    bool ok = it->is_array();
    if (ok)
      for (const auto& name : *it) ok = ok && name.is_string();
    if (ok) {
      installed_.clear();
      for (const auto& name : *it) installed_.insert(name.get<std::string>());
    } else {
      engine::Log::Warning(std::string(kSection) + ": 'installedPackages' must be a list of package names");
    }
  }
  if (auto it = section.find("uiMode"); it != section.end()) {
    bool ok = false;
    // Numbers from 0 to 15 are taken even where no name exists for them, such as 9. A fraction or
    // 4.0 is no integer and ends in the warning.
    if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 15) {
      uiMode_ = static_cast<int>(it->get<int64_t>());
      ok = true;
    } else if (it->is_string()) {
      for (const auto& m : kUiModes)
        if (it->get<std::string>() == m.name) {
          uiMode_ = m.type;
          ok = true;
        }
    }
    if (!ok)
      engine::Log::Warning(std::string(kSection) +
                           ": 'uiMode' must be a UI mode name (e.g. \"television\") or type number");
  }
  if (auto it = section.find("deviceType"); it != section.end()) {
    auto type = it->is_string() ? ParseEngineDeviceType(it->get<std::string>()) : std::nullopt;
    if (type)
      type_ = *type;
    else
      engine::Log::Warning(std::string(kSection) + ": 'deviceType' must be Handheld, Console, Desktop or Unknown");
  }
  if (auto it = section.find("adTracking"); it != section.end()) {
    if (it->is_boolean())
      adTracking_ = it->get<bool>();
    else
      engine::Log::Warning(std::string(kSection) + ": 'adTracking' must be true or false");
  }
  if (auto it = section.find("advertisingIdDelay"); it != section.end()) {
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0)
      advertisingIdDelay_ = it->get<double>();
    else
      engine::Log::Warning(std::string(kSection) + ": 'advertisingIdDelay' must be a number of seconds, 0 or more");
  }
}

void LocalDevice::SetPackageInstalled(const std::string& packageName, bool installed) {
  if (installed)
    installed_.insert(packageName);
  else
    installed_.erase(packageName);
}

void LocalDevice::SetAdvertisingIdDelay(double seconds) {
  advertisingIdDelay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

void LocalDevice::RequestAdvertisingId(AdvertisingIdHandler handler) {
  // Requests without a handler are counted too, though nothing is queued for them.
  ++requests_;
  if (!handler) return;
  const double now = engine_ ? engine_->time().realtimeSinceStartup : 0.0;
  pending_.push_back({std::move(handler), now + advertisingIdDelay_});
  // One hook serves all requests and stays once added; 0 means there is none yet.
  if (engine_ && !hook_) hook_ = engine_->AddFrameHook(engine::FramePhase::FrameStart, [this] { Pump(); });
}

void LocalDevice::Pump() {
  if (pending_.empty()) return;
  const double now = engine_->time().realtimeSinceStartup;
  // A handler may request again, which would grow the list during the loop and invalidate its
  // iterators. Hence the list is moved out first, and a new request waits for a later Pump.
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& p : due) {
    // The small tolerance absorbs rounding: with dueAt 12.1, a clock 1e-10 short of it already
    // counts as due.
    if (now + 1e-9 < p.dueAt) {
      pending_.push_back(std::move(p));
      continue;
    }
    // Without tracking the platform hands out no identifier.
    p.handler(adTracking_ ? advertisingId_ : std::string(), adTracking_, "");
  }
}

}  // namespace services
