#include "monetization/promo/CrossPromoData.h"

#include "engine/core/Engine.h"
#include "framework/core/CrossPromoFeedHook.h"

namespace Zentor {

namespace {
struct CrossPromoState {
  int inits = 0;
};

// The framework starts the feed through its hook; registered once for the program.
const bool kRegistered = CrossPromoFeedHook::Register(&CrossPromoData::InitCrossPromos);
}  // namespace

void CrossPromoData::InitCrossPromos(std::function<void(int)> completed) {
  ++engine::Static<CrossPromoState>().inits;
  if (completed) completed(0);
}

int CrossPromoData::initCount() { return engine::Static<CrossPromoState>().inits; }

}  // namespace Zentor
