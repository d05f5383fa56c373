#pragma once
// The message handler of the first scene, kept across scene loads. It takes the online
// settings text from the framework (ZtApi::OnSettingsFileLoaded) and keeps it for the catalogue
// scene, which reads its channels in place of the built-in catalogue; and it carries the
// launch-ride hand-over of the start-up scene (idle: nothing in this app sets a launch ride).

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "online/rides/records/TRXO_RIDE_DATA.h"

class PushMessageHandler : public engine::Behaviour {
 public:
  // Stores the online settings text as the catalogue's source.
  static void OnSettingsLoaded(const std::string& text);

  // True when a ride is to be opened at start.
  bool HasLaunchEvent() const { return !_launchRideId.empty(); }
  // Fetches the launch ride's record ahead of its opening.
  void PreloadLaunchEvent();
  // Hands the launch ride to the shared-ride opener.
  void ActivateLaunchEvent();

  const std::string& launchRideId() const { return _launchRideId; }

  void Awake() override;

 private:
  std::string _launchRideId;
  std::shared_ptr<TRX::Online::TRXO_RIDE_DATA> _rideData;
};
