#pragma once
// The tables of the backend store. Creating them is idempotent, so every process that opens
// the shared file runs it.

namespace services::backend {

class SqlConnection;

class StoreSchema {
 public:
  static constexpr int kVersion = 1;
  // Creates what is missing, in one transaction; throws StoreError.
  static void Create(SqlConnection& db);
};

}  // namespace services::backend
