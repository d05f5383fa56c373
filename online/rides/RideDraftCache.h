#pragma once
// The device's draft cache in the tamper-resistant store:
//   "trxRideCacheList"  the index: a TRXO_RIDE_LIST whose entries carry rideDataId, name and
//                       contentTags only
//   <rideDataId>        the whole cached TRXO_RIDE_DATA
//   "trxRideCacheBase"  for each cached ride, the server timestamps of the copy its draft was
//                       made from: {"<rideDataId>": {"buildTimestamp": n, "draftTimestamp": m}}
// Text that does not read is logged and treated as absent; nothing here throws. Only ids that
// RideIds::IsCacheKey accepts are ever used as keys.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "online/rides/records/TRXO_RIDE_DATA.h"
#include "online/rides/records/TRXO_RIDE_LIST.h"

namespace TRX::Online {

class RideDraftCache {
 public:
  static constexpr const char* kIndexKey = "trxRideCacheList";
  static constexpr const char* kBaseKey = "trxRideCacheBase";

  // The timestamps a draft was made from.
  struct Base {
    int64_t buildTimestamp = 0;
    int64_t draftTimestamp = 0;
  };

  // The index; an empty list when unset or unreadable.
  static std::shared_ptr<TRXO_RIDE_LIST> ReadIndex();
  // Writes the index and flushes the store.
  static void WriteIndex(const TRXO_RIDE_LIST& index);

  static bool Has(const std::string& rideId);
  // A fresh record filled from the stored text; fresh as it is when nothing readable is stored.
  static std::shared_ptr<TRXO_RIDE_DATA> Read(const std::string& rideId);
  // Stores the record under its id; false (logged) when the id cannot be a key.
  static bool Write(const TRXO_RIDE_DATA& ride);
  static void Remove(const std::string& rideId);

  static std::optional<Base> ReadBase(const std::string& rideId);
  static void WriteBase(const std::string& rideId, const Base& base);
  static void RemoveBase(const std::string& rideId);

  static void Flush();
};

}  // namespace TRX::Online
