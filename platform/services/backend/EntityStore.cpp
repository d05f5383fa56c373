/*
 * Keeps entities as rows of the entities table, working over a connection the store borrows and
 * doesn't own. Lookups and lists share one column list and one row reader, so a row turns into an
 * EntityRecord the same way in both. Field names from a request first become enum values through
 * FieldNamed and OrderFieldNamed, and List turns those into column names. A record leaves for a
 * reply either whole through ToJson or, without its data, through WriteHeader.
 */
#include "services/backend/EntityStore.h"

#include "services/backend/JsonText.h"
#include "services/backend/RandomId.h"
#include "services/backend/SafeJson.h"
#include "services/backend/SqlConnection.h"

namespace services::backend {

namespace {

// Read takes these columns by position, so the order here and the indexes there must change
// together.
constexpr const char* kColumns = "entity_id, entity_type, indexed_id, owner_id, version, data, created_at, updated_at";

EntityRecord Read(const SqlStatement& q) {
  return EntityRecord{q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Int(4), q.Text(5), q.Int(6), q.Int(7)};
}

const char* ColumnOf(EntityStore::Field field) {
  switch (field) {
    case EntityStore::Field::OwnerId: return "owner_id";
    case EntityStore::Field::EntityType: return "entity_type";
    case EntityStore::Field::IndexedId: return "indexed_id";
  }
  // Reached only by a value outside the enumerators; it still yields a real column name, so the
  // SQL stays well formed.
  return "owner_id";
}

const char* ColumnOf(EntityStore::OrderField field) {
  return field == EntityStore::OrderField::UpdatedAt ? "updated_at" : "created_at";
}

}  // namespace

std::optional<EntityStore::Field> EntityStore::FieldNamed(const std::string& name) {
  if (name == "ownerId") return Field::OwnerId;
  if (name == "entityType") return Field::EntityType;
  if (name == "entityIndexedId") return Field::IndexedId;
  return std::nullopt;
}

std::optional<EntityStore::OrderField> EntityStore::OrderFieldNamed(const std::string& name) {
  if (name == "createdAt") return OrderField::CreatedAt;
  if (name == "updatedAt") return OrderField::UpdatedAt;
  return std::nullopt;
}

// Writes version 1 and the same time in both timestamps, then returns the generated id, which is
// the caller's only handle on the new row.
std::string EntityStore::Create(const std::string& entityType, const std::string& indexedId, const std::string& ownerId,
                                const std::string& data, int64_t now) {
  std::string id = RandomId::Guid();
  db_.Prepare(
         "INSERT INTO entities (entity_id, entity_type, indexed_id, owner_id, version, data, created_at, updated_at) "
         "VALUES (?, ?, ?, ?, 1, ?, ?, ?)")
      .Bind(1, id)
      .Bind(2, entityType)
      .Bind(3, indexedId)
      .Bind(4, ownerId)
      .Bind(5, data)
      .Bind(6, now)
      .Bind(7, now)
      .Run();
  return id;
}

std::optional<EntityRecord> EntityStore::Find(const std::string& entityId) {
  auto q = db_.Prepare(std::string("SELECT ") + kColumns + " FROM entities WHERE entity_id = ?");
  q.Bind(1, entityId);
  if (!q.Next()) return std::nullopt;
  return Read(q);
}

// Goes by id alone, so ownership has to be checked before the call. The version is raised inside
// the statement and then read back through Find; an unknown id changes no row and gives 0, which
// no stored entity has because versions start at 1.
int64_t EntityStore::Update(const std::string& entityId, const std::string& data, int64_t now) {
  db_.Prepare("UPDATE entities SET data = ?, version = version + 1, updated_at = ? WHERE entity_id = ?")
      .Bind(1, data)
      .Bind(2, now)
      .Bind(3, entityId)
      .Run();
  auto found = Find(entityId);
  return found ? found->version : 0;
}

void EntityStore::Delete(const std::string& entityId) {
  db_.Prepare("DELETE FROM entities WHERE entity_id = ?").Bind(1, entityId).Run();
}

// Builds the text and binds the values in two passes over the same conditions. Owner and type
// conditions with a descending updatedAt order give "WHERE owner_id = ? AND entity_type = ? ORDER
// BY updated_at DESC, seq DESC LIMIT ?".
std::vector<EntityRecord> EntityStore::List(const std::vector<Condition>& where, const std::vector<Order>& orderBy,
                                            int limit) {
  // Only fixed column names from the enums above enter the SQL text; values are bound.
  std::string sql = std::string("SELECT ") + kColumns + " FROM entities";
  for (size_t i = 0; i < where.size(); ++i)
    sql += (i == 0 ? " WHERE " : " AND ") + std::string(ColumnOf(where[i].field)) + " = ?";
  // Ties fall in creation order in the direction of the last order named (newest first when
  // that is descending), so the indexes on (where columns, order column) serve the whole order.
  sql += " ORDER BY ";
  for (const Order& o : orderBy) sql += std::string(ColumnOf(o.field)) + (o.ascending ? " ASC, " : " DESC, ");
  sql += (orderBy.empty() || orderBy.back().ascending) ? "seq ASC LIMIT ?" : "seq DESC LIMIT ?";
  auto q = db_.Prepare(sql);
  // Placeholders count from 1 in the order of the conditions, so with two conditions the values
  // take 1 and 2 and the limit takes 3.
  int index = 1;
  for (const Condition& c : where) q.Bind(index++, c.value);
  q.Bind(index, static_cast<int64_t>(limit));
  std::vector<EntityRecord> out;
  while (q.Next()) out.push_back(Read(q));
  return out;
}

void EntityStore::WriteHeader(const EntityRecord& entity, JsonText& text) {
  text.Member("entityId", entity.entityId)
      .Member("entityType", entity.entityType)
      .Member("entityIndexedId", entity.indexedId)
      .Member("version", entity.version)
      .Member("ownerId", entity.ownerId)
      .Member("createdAt", entity.createdAt)
      .Member("updatedAt", entity.updatedAt);
}

engine::Json EntityStore::ToJson(const EntityRecord& entity) {
  engine::Json j = engine::Json::object();
  j["entityId"] = entity.entityId;
  j["entityType"] = entity.entityType;
  j["entityIndexedId"] = entity.indexedId;
  j["version"] = entity.version;
  j["ownerId"] = entity.ownerId;
  j["createdAt"] = entity.createdAt;
  j["updatedAt"] = entity.updatedAt;
  auto data = SafeJson::Parse(entity.data);
  // Stored text that does not parse is replied as an empty object, so one bad row does not fail
  // the whole reply.
  j["data"] = data ? *data : engine::Json::object();
  return j;
}

}  // namespace services::backend
