#pragma once
// The ride-video catalogue's channels as the rides service needs them for the featured list:
// the catalogue scene (a higher layer) fills this list once it has read its channels, and
// GetRidesFeatured reads it. Empty until then. Lives in the running engine's slot.

#include <string>
#include <vector>

namespace TRX::Online {

struct FeaturedChannel {
  bool isTRX = false;  // the channel is a builder ride
  std::string trx;     // the ride's id
  std::string title;
  std::string icon;
};

class FeaturedChannels {
 public:
  static void Set(std::vector<FeaturedChannel> channels);
  static const std::vector<FeaturedChannel>& Get();
};

}  // namespace TRX::Online
