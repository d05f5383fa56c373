#include "framework/core/CrossPromoFeedHook.h"

#include <atomic>

namespace Zentor {

namespace {
// Written once during static initialisation, before any engine runs.
std::atomic<CrossPromoFeedHook::InitFunction>& Registered() {
  static std::atomic<CrossPromoFeedHook::InitFunction> fn{nullptr};
  return fn;
}
}  // namespace

bool CrossPromoFeedHook::Register(InitFunction init) {
  Registered().store(init);
  return init != nullptr;
}

bool CrossPromoFeedHook::InitCrossPromos(std::function<void(int)> completed) {
  InitFunction fn = Registered().load();
  if (!fn) return false;
  fn(std::move(completed));
  return true;
}

}  // namespace Zentor
