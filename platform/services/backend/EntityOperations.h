#pragma once
// Global entities ("createEntity", "updateEntity", "deleteEntity", "readEntity",
// "getEntityListByIndexedId", "getEntityList") and user singletons ("getSingleton",
// "updateSingleton"). Reading entities is open to every signed-in profile; updating and
// deleting one needs to be its owner by the service's own record, never by its data.

namespace services::backend {

class OperationTable;

class EntityOperations {
 public:
  static constexpr int kMaxListSize = 1000;

  static void Register(OperationTable& table);
};

}  // namespace services::backend
