#include "framework/core/ToastHook.h"

#include <atomic>

#include "engine/log/Log.h"

namespace Zentor {

namespace {
// Written once during static initialisation, before any engine runs.
std::atomic<ToastHook::ShowFunction>& Registered() {
  static std::atomic<ToastHook::ShowFunction> fn{nullptr};
  return fn;
}
}  // namespace

bool ToastHook::Register(ShowFunction show) {
  Registered().store(show);
  return show != nullptr;
}

bool ToastHook::ShowToastMessage(const std::string& msg) { return ShowToastMessage(msg, false, kDefaultSeconds); }

bool ToastHook::ShowToastMessage(const std::string& msg, bool forSuccess, float seconds) {
  ShowFunction fn = Registered().load();
  if (!fn) {
    engine::Log::Warning("Toast (no toast view linked): " + msg);
    return false;
  }
  fn(msg, forSuccess, seconds);
  return true;
}

}  // namespace Zentor
