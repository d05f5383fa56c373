#pragma once
// Global entities: typed JSON documents owned by the profile that created them, with an
// optional indexed id, a version (1 at creation, +1 per update) and timestamps. Everyone may
// read them; the operations allow updates and deletes to the owner only.
// Lists filter by equality on a fixed set of fields and order by a fixed set of columns:
// nothing a client writes ever becomes SQL text.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace services::backend {

class JsonText;
class SqlConnection;

struct EntityRecord {
  std::string entityId;
  std::string entityType;
  std::string indexedId;
  std::string ownerId;
  int64_t version = 0;
  std::string data;  // JSON text
  int64_t createdAt = 0;
  int64_t updatedAt = 0;
};

class EntityStore {
 public:
  enum class Field { OwnerId, EntityType, IndexedId };
  enum class OrderField { CreatedAt, UpdatedAt };
  struct Condition {
    Field field;
    std::string value;
  };
  struct Order {
    OrderField field;
    bool ascending = true;
  };

  explicit EntityStore(SqlConnection& db) : db_(db) {}

  // The where-clause and order names the list operation accepts, or none.
  static std::optional<Field> FieldNamed(const std::string& name);
  static std::optional<OrderField> OrderFieldNamed(const std::string& name);

  std::string Create(const std::string& entityType, const std::string& indexedId, const std::string& ownerId,
                     const std::string& data, int64_t now);
  std::optional<EntityRecord> Find(const std::string& entityId);
  // Replaces the data; returns the new version.
  int64_t Update(const std::string& entityId, const std::string& data, int64_t now);
  void Delete(const std::string& entityId);
  // All conditions must hold; with no order, creation order.
  std::vector<EntityRecord> List(const std::vector<Condition>& where, const std::vector<Order>& orderBy, int limit);

  // The entity as replies carry it: {"entityId","entityType","entityIndexedId","version",
  // "ownerId","createdAt","updatedAt","data"}.
  static engine::Json ToJson(const EntityRecord& entity);
  // The same members but "data", in the same order, into reply text.
  static void WriteHeader(const EntityRecord& entity, JsonText& text);

 private:
  SqlConnection& db_;
};

}  // namespace services::backend
