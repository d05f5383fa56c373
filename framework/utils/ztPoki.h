#pragma once
// The web-portal bridge: the portal's loading, play and reward events. This build does not run
// on the portal, so each call does nothing.

namespace Zentor {

class ztPoki {
 public:
  ztPoki() = delete;

  static void GameLoadingStart() {}
  static void GameLoadingFinished() {}
  static void GamePlayStart() {}
  static void GamePlayStop() {}
  // A happy moment, 0 to 1.
  static void HappyTime(float) {}
};

}  // namespace Zentor
