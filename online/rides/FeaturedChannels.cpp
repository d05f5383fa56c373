/*
 * Keeps the channel list in per-engine state: Set replaces it whole, and Get returns a reference,
 * so a later Set changes what its holder sees.
 */
#include "online/rides/FeaturedChannels.h"

#include "engine/core/Engine.h"

namespace TRX::Online {

namespace {
struct FeaturedChannelsState {
  std::vector<FeaturedChannel> channels;
};
}  // namespace

void FeaturedChannels::Set(std::vector<FeaturedChannel> channels) {
  engine::Static<FeaturedChannelsState>().channels = std::move(channels);
}

const std::vector<FeaturedChannel>& FeaturedChannels::Get() { return engine::Static<FeaturedChannelsState>().channels; }

}  // namespace TRX::Online
