/*
 * Passes toast requests to the one registered function, or logs the text as a warning when there
 * is none.
 */
#include "framework/core/ToastHook.h"

#include "engine/log/Log.h"
#include "engine/util/LinkedFunction.h"

namespace Zentor {

namespace {
using Registered = engine::LinkedFunction<ToastHook, ToastHook::ShowFunction>;
}  // namespace

bool ToastHook::Register(ShowFunction show) {
  Registered::Register(show);
  // The result lets a static initialiser make the call; registering null reports false.
  return show != nullptr;
}

bool ToastHook::ShowToastMessage(const std::string& msg) { return ShowToastMessage(msg, false, kDefaultSeconds); }

bool ToastHook::ShowToastMessage(const std::string& msg, bool forSuccess, float seconds) {
  ShowFunction fn = Registered::Get();
  if (!fn) {
    engine::Log::Warning("Toast (no toast view linked): " + msg);
    return false;
  }
  fn(msg, forSuccess, seconds);
  return true;
}

}  // namespace Zentor
