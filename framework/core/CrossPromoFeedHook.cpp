/*
 * Register stores the feed's start function and InitCrossPromos looks it up and calls it.
 */
#include "framework/core/CrossPromoFeedHook.h"

#include "engine/util/LinkedFunction.h"

namespace Zentor {

namespace {
using Registered = engine::LinkedFunction<CrossPromoFeedHook, CrossPromoFeedHook::InitFunction>;
}  // namespace

bool CrossPromoFeedHook::Register(InitFunction init) {
  Registered::Register(init);
  return init != nullptr;
}

bool CrossPromoFeedHook::InitCrossPromos(std::function<void(int)> completed) {
  InitFunction fn = Registered::Get();
  // Here completed is dropped uncalled, so a caller waiting for it must heed false.
  if (!fn) return false;
  fn(std::move(completed));
  return true;
}

}  // namespace Zentor
