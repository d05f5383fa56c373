/*
 * Stores one JSON document per profile and entity type, with a version that counts its writes. Put
 * looks the row up with Find and then updates or inserts, returning the record as stored without a
 * second read. ToJson turns such a record into the object given to clients.
 */
#include "services/backend/SingletonStore.h"

#include "services/backend/RandomId.h"
#include "services/backend/SafeJson.h"
#include "services/backend/SqlConnection.h"

namespace services::backend {

std::optional<SingletonRecord> SingletonStore::Find(const std::string& profileId, const std::string& entityType) {
  auto q = db_.Prepare(
      "SELECT entity_id, entity_type, version, data, created_at, updated_at FROM singletons "
      "WHERE profile_id = ? AND entity_type = ?");
  q.Bind(1, profileId).Bind(2, entityType);
  if (!q.Next()) return std::nullopt;
  return SingletonRecord{q.Text(0), q.Text(1), q.Int(2), q.Text(3), q.Int(4), q.Int(5)};
}

SingletonRecord SingletonStore::Put(const std::string& profileId, const std::string& entityType,
                                    const std::string& data, int64_t now) {
  if (auto found = Find(profileId, entityType)) {
    // The entity id and creation time are left as they were, so a singleton keeps its identity
    // through each replacement.
    db_.Prepare(
           "UPDATE singletons SET data = ?, version = version + 1, updated_at = ? "
           "WHERE profile_id = ? AND entity_type = ?")
        .Bind(1, data)
        .Bind(2, now)
        .Bind(3, profileId)
        .Bind(4, entityType)
        .Run();
    found->data = data;
    // Repeats in memory what the UPDATE did: a row found at version 3 is stored and returned as 4.
    // That holds only while no other connection writes between Find and the UPDATE.
    found->version += 1;
    found->updatedAt = now;
    return *found;
  }
  // The 1 here and the literal 1 in the INSERT below must stay the same, or the returned version
  // would differ from the stored one.
  SingletonRecord created{RandomId::Guid(), entityType, 1, data, now, now};
  db_.Prepare(
         "INSERT INTO singletons (profile_id, entity_type, entity_id, version, data, created_at, updated_at) "
         "VALUES (?, ?, ?, 1, ?, ?, ?)")
      .Bind(1, profileId)
      .Bind(2, entityType)
      .Bind(3, created.entityId)
      .Bind(4, data)
      .Bind(5, now)
      .Bind(6, now)
      .Run();
  return created;
}

engine::Json SingletonStore::ToJson(const SingletonRecord& singleton) {
  engine::Json j = engine::Json::object();
  j["entityId"] = singleton.entityId;
  j["entityType"] = singleton.entityType;
  j["version"] = singleton.version;
  j["createdAt"] = singleton.createdAt;
  j["updatedAt"] = singleton.updatedAt;
  auto data = SafeJson::Parse(singleton.data);
  // Text that does not parse is shown as an empty object, so one bad row does not fail the whole
  // answer.
  j["data"] = data ? *data : engine::Json::object();
  return j;
}

}  // namespace services::backend
