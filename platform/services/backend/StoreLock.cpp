/*
 * Takes an exclusive flock on a file beside the store for as long as the object lives, and reads
 * the device and inode that identify a file.
 */
#include "services/backend/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "services/backend/StoreError.h"

namespace services::backend {

std::optional<FileIdentity> FileIdentity::Of(const std::filesystem::path& file) {
  struct stat st {};
  // Any failure of stat gives none, not just a missing file.
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino};
}

StoreLock::StoreLock(const std::filesystem::path& storeFile) {
  const std::string name = storeFile.string() + ".lock";
  // O_CLOEXEC keeps the descriptor out of programs started meanwhile, which would otherwise go on
  // holding the lock.
  fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) throw StoreError("cannot open the backend store's lock " + name + ": " + std::strerror(errno), false);
  int rc;
  // A signal can interrupt the wait, which is then simply started again.
  while ((rc = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    // Copied before close, which may change errno.
    const std::string reason = std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
    throw StoreError("cannot take the backend store's lock " + name + ": " + reason, false);
  }
}

StoreLock::~StoreLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace services::backend
