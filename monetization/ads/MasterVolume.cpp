/*
 * Holds one volume per process, starting at full, and filters each new value before storing it.
 */
#include "monetization/ads/MasterVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace Zentor {

namespace {
struct VolumeState {
  float volume = 1.0f;
};
}  // namespace

float MasterVolume::Get() { return engine::Static<VolumeState>().volume; }

void MasterVolume::Set(float volume) {
  // NaN compares false with both bounds, so clamp would let it through.
  if (std::isnan(volume)) return;
  engine::Static<VolumeState>().volume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace Zentor
