/*
 * Counts each signal in per-engine state before passing its intensity to the bridge, so a new
 * engine starts from zero.
 */
#include "online/rides/HappyTime.h"

#include "engine/core/Engine.h"
#include "framework/utils/ztPoki.h"

namespace TRX::Online {

namespace {

struct HappyTimeState {
  int count = 0;
};

}  // namespace

void HappyTime::Signal(float intensity) {
  ++engine::Static<HappyTimeState>().count;
  Zentor::ztPoki::HappyTime(intensity);
}

int HappyTime::count() { return engine::Static<HappyTimeState>().count; }

}  // namespace TRX::Online
