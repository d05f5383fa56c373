/*
 * Stores ride drafts, their index and their base timestamps as separate JSON texts in the engine's
 * sealed preferences. The three are not kept in step here: Write and WriteBase touch only their
 * own text, and Remove drops a draft and its base but leaves the index to the caller. WriteIndex
 * is the one writer that also flushes, so a caller should write the index last or call Flush to
 * cover its earlier changes.
 */
#include "online/rides/RideDraftCache.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/JsonReader.h"
#include "online/rides/RideIds.h"
#include "online/rides/records/RecordJson.h"

namespace TRX::Online {

namespace {

engine::KeyValueStore& Store() { return engine::Engine::Current().sealedPrefs(); }

// Returns a JSON object in every case, so callers can find, assign and erase without checking the
// type. An unset table is normal and silent; only text that is present but malformed is logged.
engine::Json ReadBases() {
  const std::string text = Store().GetString(RideDraftCache::kBaseKey, "");
  if (text.empty()) return engine::Json::object();
  std::optional<engine::Json> bases = engine::JsonReader::Parse(text);
  if (!bases || !bases->is_object()) {
    engine::Log::Warning("The ride draft cache's base table does not read; it is started again");
    return engine::Json::object();
  }
  // Moved out explicitly, because returning the dereferenced optional would copy the whole table.
  return std::move(*bases);
}

void WriteBases(const engine::Json& bases) { Store().SetString(RideDraftCache::kBaseKey, RecordJson::Dump(bases)); }

}  // namespace

std::shared_ptr<TRXO_RIDE_LIST> RideDraftCache::ReadIndex() {
  auto index = std::make_shared<TRXO_RIDE_LIST>();
  const std::string text = Store().GetString(kIndexKey, "");
  if (text.empty()) return index;
  engine::Json document;
  try {
    document = RecordJson::Parse(text);
  } catch (const RecordReadError& e) {
    engine::Log::Warning(std::string("The ride draft cache's index does not read (") + e.what() +
                         "); it reads as empty");
    return index;
  }
  const engine::Json* rides = document.is_object() ? RecordJson::Find(document, "rides", {}) : nullptr;
  if (rides == nullptr || !rides->is_array()) {
    // A "rides" value of null counts as an empty list without a warning; a missing value or one of
    // another type is logged.
    if (!(rides != nullptr && rides->is_null()))
      engine::Log::Warning("The ride draft cache's index holds no list of rides; it reads as empty");
    return index;
  }
  // One unreadable entry must not hide the others.
  for (const engine::Json& item : *rides) {
    if (item.is_null()) continue;
    // The entry joins the list only after FromJson has returned, so one that throws halfway leaves
    // nothing behind.
    auto entry = std::make_shared<TRXO_RIDE_REF>();
    try {
      entry->FromJson(item);
    } catch (const RecordReadError& e) {
      engine::Log::Warning(std::string("An entry of the ride draft cache's index does not read (") + e.what() +
                           "); it is skipped");
      continue;
    }
    index->rides.push_back(std::move(entry));
  }
  return index;
}

void RideDraftCache::WriteIndex(const TRXO_RIDE_LIST& index) {
  Store().SetString(kIndexKey, index.ExportJson());
  Flush();
}

// The key check comes first, so the cache's own index key is not reported as a ride although the
// store may hold it.
bool RideDraftCache::Has(const std::string& rideId) { return RideIds::IsCacheKey(rideId) && Store().HasKey(rideId); }

std::shared_ptr<TRXO_RIDE_DATA> RideDraftCache::Read(const std::string& rideId) {
  auto ride = std::make_shared<TRXO_RIDE_DATA>();
  if (!RideIds::IsCacheKey(rideId)) return ride;
  const std::string text = Store().GetString(rideId, "");
  if (text.empty()) return ride;
  std::string error;
  if (!ride->TryImportJson(text, &error)) {
    engine::Log::Warning("The cached draft of ride '" + rideId + "' does not read (" + error + ")");
    // A new record is returned so that nothing a failed import left in the first one reaches the
    // caller.
    return std::make_shared<TRXO_RIDE_DATA>();
  }
  return ride;
}

bool RideDraftCache::Write(const TRXO_RIDE_DATA& ride) {
  if (!RideIds::IsCacheKey(ride.rideDataId)) {
    engine::Log::Error("A draft of ride id '" + ride.rideDataId + "' cannot be kept on the device");
    return false;
  }
  Store().SetString(ride.rideDataId, ride.ExportJson());
  return true;
}

void RideDraftCache::Remove(const std::string& rideId) {
  if (RideIds::IsCacheKey(rideId) && Store().HasKey(rideId)) Store().DeleteKey(rideId);
  // Runs even when no draft was stored, so a base left without its draft is cleared too.
  RemoveBase(rideId);
}

std::optional<RideDraftCache::Base> RideDraftCache::ReadBase(const std::string& rideId) {
  const engine::Json bases = ReadBases();
  auto it = bases.find(rideId);
  if (it == bases.end() || !it->is_object()) return std::nullopt;
  try {
    // A missing timestamp stays 0, while one that ReadInteger refuses makes the whole base absent.
    // An entry holding only a buildTimestamp of 5 gives 5 and 0.
    Base base;
    if (const engine::Json* b = RecordJson::Find(*it, "buildTimestamp", {}))
      base.buildTimestamp = RecordJson::ReadInteger(*b, INT64_MIN, INT64_MAX, "buildTimestamp");
    if (const engine::Json* d = RecordJson::Find(*it, "draftTimestamp", {}))
      base.draftTimestamp = RecordJson::ReadInteger(*d, INT64_MIN, INT64_MAX, "draftTimestamp");
    return base;
  } catch (const RecordReadError&) {
    return std::nullopt;
  }
}

void RideDraftCache::WriteBase(const std::string& rideId, const Base& base) {
  if (!RideIds::IsCacheKey(rideId)) return;
  // The table is one text for all rides, so it is read, changed and written back whole to keep the
  // other rides' entries. A table that did not read is replaced by one holding just this ride.
  engine::Json bases = ReadBases();
  bases[rideId] = engine::Json{{"buildTimestamp", base.buildTimestamp}, {"draftTimestamp", base.draftTimestamp}};
  WriteBases(bases);
}

void RideDraftCache::RemoveBase(const std::string& rideId) {
  engine::Json bases = ReadBases();
  // Nothing is written when the ride had no base.
  if (bases.erase(rideId) > 0) WriteBases(bases);
}

void RideDraftCache::Flush() { Store().Save(); }

}  // namespace TRX::Online
