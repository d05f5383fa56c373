/*
 * Sorts SQLite result codes into busy, damaged or neither.
 */
#include "services/backend/StoreError.h"

#include <sqlite3.h>

namespace services::backend {

StoreError StoreError::FromResult(const std::string& message, int resultCode) {
  // Extended codes keep the primary one in the low byte: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
  // SQLITE_BUSY.
  const int primary = resultCode & 0xff;
  return StoreError(message, primary == SQLITE_BUSY || primary == SQLITE_LOCKED,
                    primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
}

}  // namespace services::backend
