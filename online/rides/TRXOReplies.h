#pragma once
// Shared pieces of the rides service's operations: reading the entities of list replies. Records that other users wrote
// are read one by one: one that does not read is skipped (with a log line), never failing the whole list.

#include <cstddef>
#include <string>

#include "engine/core/Json.h"
#include "online/cloud/CloudResult.h"
#include "online/cloud/CloudResultList.h"
#include "online/rides/TRXO.h"

namespace TRX::Online {

class TRXOReplies {
 public:
  static TRXO_ERROR MalformedData();
  // A ride record of an entity's data text, with the id, version and owner the backend keeps
  // (from `entity`, an entity object of a reply, when given); none when the text does not read.
  static RideData RideFromEntity(const std::string& dataText, const engine::Json* entity);
  // The i-th member of data.entityList of a list reply, or none.
  static const engine::Json* EntityAt(const engine::Json* reply, size_t i);
  // A record of text another user wrote; false (logged with `what`) when it does not read.
  template <class R>
  static bool ReadShared(R& record, const std::string& text, const char* what) {
    std::string error;
    if (record.TryImportJson(text, &error)) return true;
    LogSkipped(what, error);
    return false;
  }
  static void LogSkipped(const char* what, const std::string& error);
  // A ride list ({"rides": [...]}) read reference by reference: one that does not read is
  // skipped; text that is no list at all gives an empty one. Both are logged with `what`.
  static TRXO_RIDE_LIST ReadRideList(const std::string& text, const char* what);
};

}  // namespace TRX::Online
