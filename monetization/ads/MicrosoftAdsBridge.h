#pragma once
// A bridge for another platform's interstitials: it only stores the factory it is given and
// hands it back. Nothing in this build sets one.

#include <memory>

namespace Zentor {

class IInterstitialAdFactory {
 public:
  virtual ~IInterstitialAdFactory() = default;
};

class MicrosoftAdsBridge {
 public:
  MicrosoftAdsBridge() = delete;

  static std::shared_ptr<IInterstitialAdFactory> InterstitialAdFactory();
  static void SetInterstitialAdFactory(std::shared_ptr<IInterstitialAdFactory> factory);
};

}  // namespace Zentor
