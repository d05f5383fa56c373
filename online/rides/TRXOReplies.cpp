/*
 * Turns backend JSON into ride records and ride lists without letting one unreadable record spoil
 * the rest. A single ride is read from its data text and then corrected with the entity's own
 * fields, while a list is parsed whole and then converted entry by entry. Unreadable input ends in
 * a logged warning and a null ride or a shorter list, not an exception from the list reader.
 */
#include "online/rides/TRXOReplies.h"

#include "engine/log/Log.h"
#include "online/cloud/CloudJson.h"
#include "online/rides/TRXOErrors.h"

namespace TRX::Online {

using ZT::Cloud::API::CloudJson;
using ZT::Cloud::API::CloudResult;

TRXO_ERROR TRXOReplies::MalformedData() { return TRXO_ERROR(TRXOErrors::kGeneral, TRXOErrors::kMalformedDataText); }

void TRXOReplies::LogSkipped(const char* what, const std::string& error) {
  engine::Log::Warning(std::string(what) + " does not read and is skipped (" + error + ")");
}

RideData TRXOReplies::RideFromEntity(const std::string& dataText, const engine::Json* entity) {
  auto ride = std::make_shared<TRXO_RIDE_DATA>();
  if (!ReadShared(*ride, dataText, "A ride read from the backend")) return nullptr;
  // Comes after the data text is read so that the backend's id wins over the one in the text;
  // without a string id here, the text's own stays.
  if (const engine::Json* id = CloudJson::Member(entity, "entityId"); id && id->is_string())
    ride->rideDataId = id->get<std::string>();
  if (const engine::Json* version = CloudJson::Member(entity, "version"); version && version->is_number_integer())
    ride->savedVersion = RecordJson::ReadInteger(*version, INT64_MIN, INT64_MAX, "version");
  // The owner the backend keeps, not the one the data says: only its owner may change a ride.
  if (const engine::Json* owner = CloudJson::Member(entity, "ownerId");
      owner && owner->is_string() && !owner->get_ref<const std::string&>().empty())
    ride->owner = owner->get<std::string>();
  return ride;
}

TRXO_RIDE_LIST TRXOReplies::ReadRideList(const std::string& text, const char* what) {
  TRXO_RIDE_LIST list;
  engine::Json json;
  try {
    json = RecordJson::Parse(text);
  } catch (const RecordReadError& e) {
    LogSkipped(what, e.what());
    return list;
  }
  const engine::Json* rides = CloudJson::Member(&json, "rides");
  if (rides == nullptr || !rides->is_array()) {
    // An object with no "rides" member is an empty list and is not logged; the warning is for text
    // that is no object or a "rides" that is no array.
    if (!json.is_object() || rides != nullptr) LogSkipped(what, "no list of rides");
    return list;
  }
  for (const engine::Json& item : *rides) {
    auto ref = std::make_shared<TRXO_RIDE_REF>();
    try {
      ref->FromJson(item);
    } catch (const std::exception& e) {
      LogSkipped(what, e.what());
      continue;
    }
    list.rides.push_back(std::move(ref));
  }
  return list;
}

const engine::Json* TRXOReplies::EntityAt(const engine::Json* reply, size_t i) {
  if (reply == nullptr) return nullptr;
  const engine::Json* list = CloudJson::Member(CloudJson::Data(*reply), "entityList");
  if (list == nullptr || !list->is_array() || i >= list->size()) return nullptr;
  // The pointer leads into the reply's own JSON, so the caller must keep that reply alive and
  // unchanged while using it.
  return &(*list)[i];
}

}  // namespace TRX::Online
