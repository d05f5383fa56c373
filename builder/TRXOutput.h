#pragma once
// What a builder session hands back to the menus: the session's ride record (the very object
// the builder holds, never a copy) and whether the user's rides changed or the last draft went
// only to the device's cache.

#include <memory>

#include "online/rides/records/TRXO_RIDE_DATA.h"

namespace TRX {

struct TRXOutput {
  std::shared_ptr<Online::TRXO_RIDE_DATA> rideData;
  bool wasChanged = false;
  bool wasCached = false;
};

}  // namespace TRX
