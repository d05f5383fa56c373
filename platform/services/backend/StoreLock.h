#pragma once
// The store's lock between processes: an exclusive lock on "<store>.lock", held while a
// damaged store is moved aside and its successor made, so that of several processes sharing
// one store only the first that finds the damage moves the file; the others see it replaced.
// Also the file identity that tells whether the store's name still names the file opened.

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace services::backend {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
  // None when nothing is at the path.
  static std::optional<FileIdentity> Of(const std::filesystem::path& file);
};

class StoreLock {
 public:
  // Blocks until the lock is held; throws StoreError when the lock file cannot be used.
  explicit StoreLock(const std::filesystem::path& storeFile);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace services::backend
