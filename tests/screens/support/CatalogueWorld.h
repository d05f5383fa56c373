#pragma once
// The app launched on a virtual clock as far as its start scene "fetch-content", with the real
// ad service and the local backend. The online settings file answers with `onlineSettings`
// ("" sends nothing on, so the built-in catalogue is read).

#include <string>
#include <vector>

#include "monetization/ads/support/AdsWorld.h"
#include "screens/catalogue/ChannelInfo.h"

namespace kivra::test {

class CatalogueWorld : public AdsWorld {
 protected:
  // A settings file with one channel of each kind the catalogue keeps.
  static const char* const kOnlineSettings;

  std::string onlineSettings = kOnlineSettings;

  // Launches and steps until "fetch-content" is the active scene.
  void LaunchToCatalogue();
  // Launches with the framework's start scene off, for tests that only read channels.
  void LaunchQuiet();
  // Steps until that scene is active (at most `seconds`).
  bool StepUntilScene(const std::string& scene, double seconds = 30);
  // The titles of the channels read so far, in order.
  std::vector<std::string> Titles() const;
  // The names of the analytics events sent so far, as sent.
  std::vector<std::string> SentEvents() const;
};

}  // namespace kivra::test
