/*
 * Serves the requests that create, change, delete, read and list entities, and those that read and
 * write the caller's singletons. Update and delete go through OwnedEntity and CheckVersion before
 * anything is written, while entity reads and lists go through the data rules, which leave out
 * owner-only members for other readers. The handlers neither begin nor commit: they run inside the
 * request's transaction, and a ServiceError thrown here ends the operation.
 */
#include "services/backend/EntityOperations.h"

#include "services/backend/JsonText.h"
#include "services/backend/OperationTable.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/RequestContext.h"
#include "services/backend/SafeJson.h"
#include "services/backend/ServiceError.h"

namespace services::backend {

namespace {

using Access = OperationTable::Access;
using Effect = OperationTable::Effect;

// A version of -1 (or none) accepts any stored version; another must match it.
void CheckVersion(const RequestParams& params, int64_t stored) {
  // With a stored version of 3, a request giving 3, -1 or nothing passes and one giving 2 is
  // refused, so a client cannot overwrite a change it has not seen.
  const int64_t wanted = params.OptionalInteger("version", -1, INT64_MAX, -1);
  if (wanted != -1 && wanted != stored)
    throw ServiceError(ReasonCodes::kVersionMismatch,
                       "The stored version is " + std::to_string(stored) + ", not " + std::to_string(wanted));
}

// Binds the client operations that call it; code that writes through the stores directly does not
// pass this check.
void RequireClientWritable(RequestContext& ctx, const std::string& entityType) {
  if (ctx.rules.IsScriptOnlyEntity(entityType))
    throw ServiceError(ReasonCodes::kScriptOnly, "Entities of type \"" + entityType + "\" are kept by the server");
}

EntityRecord OwnedEntity(RequestContext& ctx, const std::string& entityId) {
  auto entity = ctx.stores.entities.Find(entityId);
  if (!entity) throw ServiceError(ReasonCodes::kEntityNotFound, "No entity \"" + entityId + "\"");
  if (entity->ownerId != ctx.profileId())
    throw ServiceError(ReasonCodes::kNotOwner, "The entity belongs to another profile");
  // The type is taken from the stored record, because update and delete requests identify the
  // entity by id alone.
  RequireClientWritable(ctx, entity->entityType);
  return *entity;
}

// The entity as this caller may read it: members private to the owner are left out.
engine::Json Readable(RequestContext& ctx, const EntityRecord& entity) {
  engine::Json j = EntityStore::ToJson(entity);
  ctx.rules.Redact(entity.entityType, entity.ownerId, ctx.profileId(), j["data"]);
  return j;
}

// Written as text: each entity's stored data is copied into the reply as it is kept, and
// parsed only when members must be left out for this reader.
engine::Json ListReply(RequestContext& ctx, const std::vector<EntityRecord>& entities) {
  std::string list;
  for (const auto& e : entities) {
    JsonText item;
    EntityStore::WriteHeader(e, item);
    // MayHold is a plain text search and can match a nested name or a string value. That costs one
    // needless parse and no more, since Redact then removes just the top-level members listed for
    // the type.
    if (ctx.rules.MayHold(e.entityType, e.ownerId, ctx.profileId(), e.data)) {
      auto data = SafeJson::Parse(e.data);
      // Data that does not parse to an object is replaced by an empty one, so text that could not
      // be redacted is not handed to another reader.
      engine::Json readable = data && data->is_object() ? *data : engine::Json::object();
      ctx.rules.Redact(e.entityType, e.ownerId, ctx.profileId(), readable);
      item.Member("data", readable);
    } else {
      item.Raw("data", e.data);
    }
    JsonText::AppendToArray(list, item.Close());
  }
  JsonText data;
  data.Written("entityList", JsonText::CloseArray(std::move(list)));
  data.Member("entityListCount", static_cast<int64_t>(entities.size()));
  ctx.replyText = data.Close();
  // Handle prefers replyText over the returned value, so this null does not reach the client.
  return nullptr;
}

// {entityType, data, timeToLive, acl, entityIndexedId}
engine::Json Create(RequestContext& ctx) {
  const std::string type = ctx.params.Key("entityType");
  RequireClientWritable(ctx, type);
  const std::string data = SafeJson::Dump(ctx.params.Object("data"));
  // Both bounds and the default are 0, so a client may send the field but no other value.
  if (ctx.params.OptionalInteger("timeToLive", 0, 0, 0) != 0) RequestParams::Fail("timeToLive must be 0");
  // Checked for its shape only; the acl is not passed to the store, and write access follows from
  // ownership.
  ctx.params.RequireNullOrObject("acl");
  const std::string indexed = ctx.params.Has("entityIndexedId") ? ctx.params.Id("entityIndexedId") : "";
  const std::string id = ctx.stores.entities.Create(type, indexed, ctx.profileId(), data, ctx.now);
  // Read back within the same transaction, so the reply shows the record as stored, with the id
  // and version the store gave it.
  return EntityStore::ToJson(*ctx.stores.entities.Find(id));
}

// {entityId, data, version}
engine::Json Update(RequestContext& ctx) {
  const std::string id = ctx.params.Id("entityId");
  const std::string data = SafeJson::Dump(ctx.params.Object("data"));
  const EntityRecord entity = OwnedEntity(ctx, id);
  // Compared in the same write transaction as the update below, so no other process can change the
  // version in between.
  CheckVersion(ctx.params, entity.version);
  ctx.stores.entities.Update(id, data, ctx.now);
  return EntityStore::ToJson(*ctx.stores.entities.Find(id));
}

// {entityId, version}
engine::Json Delete(RequestContext& ctx) {
  const std::string id = ctx.params.Id("entityId");
  const EntityRecord entity = OwnedEntity(ctx, id);
  CheckVersion(ctx.params, entity.version);
  ctx.stores.entities.Delete(id);
  return nullptr;
}

// {entityId}
engine::Json Read(RequestContext& ctx) {
  const std::string id = ctx.params.Id("entityId");
  auto entity = ctx.stores.entities.Find(id);
  if (!entity) throw ServiceError(ReasonCodes::kEntityNotFound, "No entity \"" + id + "\"");
  // There is no ownership check, as any signed-in profile may read an entity; Readable limits what
  // a non-owner sees.
  return Readable(ctx, *entity);
}

// {entityIndexedId, maxReturn}
engine::Json ListByIndexedId(RequestContext& ctx) {
  const std::string indexed = ctx.params.Id("entityIndexedId");
  // The range check keeps the value within 0 to 1000, so narrowing it to int loses nothing.
  const int limit = static_cast<int>(ctx.params.Integer("maxReturn", 0, EntityOperations::kMaxListSize));
  return ListReply(ctx, ctx.stores.entities.List({{EntityStore::Field::IndexedId, indexed}}, {}, limit));
}

// {where: {"ownerId": .., "entityType": .., "entityIndexedId": ..}, orderBy: {"createdAt": 1|-1,
//  "updatedAt": 1|-1}, maxReturn}: equality on those fields only.
engine::Json List(RequestContext& ctx) {
  const engine::Json& where = ctx.params.Object("where", RequestParams::kMaxTextBytes);
  const engine::Json orderBy = ctx.params.OptionalObject("orderBy", RequestParams::kMaxTextBytes);
  const int limit = static_cast<int>(ctx.params.Integer("maxReturn", 0, EntityOperations::kMaxListSize));
  std::vector<EntityStore::Condition> conditions;
  for (const auto& [name, value] : where.items()) {
    // Client names are mapped to known fields and the store receives the mapped field, not the
    // name; an unknown name fails the whole request instead of being skipped, which would widen
    // the result.
    const auto field = EntityStore::FieldNamed(name);
    if (!field)
      RequestParams::Fail("where may test only ownerId, entityType and entityIndexedId, not \"" + name + "\"");
    if (!value.is_string() || !RequestParams::IsCleanText(value.get<std::string>(), RequestParams::kMaxIdBytes))
      RequestParams::Fail("where." + name + " must be a string of at most 128 bytes");
    conditions.push_back({*field, value.get<std::string>()});
  }
  std::vector<EntityStore::Order> order;
  for (const auto& [name, value] : orderBy.items()) {
    const auto field = EntityStore::OrderFieldNamed(name);
    // The integer test comes before the value is read, so 1.0 or "1" is refused and not converted.
    if (!field || !value.is_number_integer() || (value.get<int64_t>() != 1 && value.get<int64_t>() != -1))
      RequestParams::Fail("orderBy may name createdAt or updatedAt with 1 or -1");
    // The direction becomes a flag: 1 gives true and -1 gives false.
    order.push_back({*field, value.get<int64_t>() == 1});
  }
  return ListReply(ctx, ctx.stores.entities.List(conditions, order, limit));
}

// {entityType} -> the singleton, or null when the profile has none.
engine::Json GetSingleton(RequestContext& ctx) {
  const std::string type = ctx.params.Key("entityType");
  auto singleton = ctx.stores.singletons.Find(ctx.profileId(), type);
  // A missing singleton is an ordinary answer here, unlike a missing entity in Read, which is an
  // error.
  if (!singleton) return nullptr;
  return SingletonStore::ToJson(*singleton);
}

// {entityType, data, acl, version}: always the caller's own; a request naming another
// profile is refused rather than written to the caller's.
engine::Json UpdateSingleton(RequestContext& ctx) {
  const std::string type = ctx.params.Key("entityType");
  for (const char* member : {"profileId", "ownerId"})
    if (ctx.params.Has(member) && ctx.params.Id(member) != ctx.profileId())
      throw ServiceError(ReasonCodes::kNotCaller, "A singleton is written by its own profile only");
  if (ctx.rules.IsScriptOnlySingleton(type))
    throw ServiceError(ReasonCodes::kScriptOnly, "The singleton \"" + type + "\" is kept by the server");
  const std::string data = SafeJson::Dump(ctx.params.Object("data"));
  ctx.params.RequireNullOrObject("acl");
  // The version counts only when a singleton exists. A first write is accepted whatever version it
  // names, because there is nothing to overwrite.
  if (auto existing = ctx.stores.singletons.Find(ctx.profileId(), type)) CheckVersion(ctx.params, existing->version);
  const SingletonRecord saved = ctx.stores.singletons.Put(ctx.profileId(), type, data, ctx.now);
  engine::Json reply = engine::Json::object();
  reply["entityId"] = saved.entityId;
  reply["entityType"] = saved.entityType;
  // The caller can send this version with its next update to pass CheckVersion.
  reply["version"] = saved.version;
  return reply;
}

}  // namespace

// An operation marked ReadsOnly runs under a plain BEGIN unless its session is due a write, so a
// handler that changes the store must not carry that mark.
void EntityOperations::Register(OperationTable& table) {
  table.Add("createEntity", Access::Session, Create);
  table.Add("updateEntity", Access::Session, Update);
  table.Add("deleteEntity", Access::Session, Delete);
  table.Add("readEntity", Access::Session, Read, Effect::ReadsOnly);
  table.Add("getEntityListByIndexedId", Access::Session, ListByIndexedId, Effect::ReadsOnly);
  table.Add("getEntityList", Access::Session, List, Effect::ReadsOnly);
  table.Add("getSingleton", Access::Session, GetSingleton, Effect::ReadsOnly);
  table.Add("updateSingleton", Access::Session, UpdateSingleton);
}

}  // namespace services::backend
