#pragma once
// User singletons: at most one document per profile and entity type, private to the profile.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace services::backend {

class SqlConnection;

struct SingletonRecord {
  std::string entityId;
  std::string entityType;
  int64_t version = 0;
  std::string data;  // JSON text
  int64_t createdAt = 0;
  int64_t updatedAt = 0;
};

class SingletonStore {
 public:
  explicit SingletonStore(SqlConnection& db) : db_(db) {}

  std::optional<SingletonRecord> Find(const std::string& profileId, const std::string& entityType);
  // Creates the singleton (version 1) or replaces its data (version + 1).
  SingletonRecord Put(const std::string& profileId, const std::string& entityType, const std::string& data,
                      int64_t now);

  // {"entityId","entityType","version","createdAt","updatedAt","data"}
  static engine::Json ToJson(const SingletonRecord& singleton);

 private:
  SqlConnection& db_;
};

}  // namespace services::backend
