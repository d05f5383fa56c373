/*
 * Keeps one interstitial factory per process for other code to fetch; the getter returns null
 * until one is set.
 */
#include "monetization/ads/MicrosoftAdsBridge.h"

#include "engine/core/Engine.h"

namespace Zentor {

namespace {
struct BridgeState {
  std::shared_ptr<IInterstitialAdFactory> factory;
};
}  // namespace

std::shared_ptr<IInterstitialAdFactory> MicrosoftAdsBridge::InterstitialAdFactory() {
  return engine::Static<BridgeState>().factory;
}

void MicrosoftAdsBridge::SetInterstitialAdFactory(std::shared_ptr<IInterstitialAdFactory> factory) {
  // Replaces the previous factory; passing null clears it.
  engine::Static<BridgeState>().factory = std::move(factory);
}

}  // namespace Zentor
